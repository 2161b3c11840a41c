#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

using namespace Corvane::Engine;

namespace {

std::vector<std::string> g_Log;

class Probe : public Component {
public:
    explicit Probe(std::string name) : m_Name(std::move(name)) {}
    void Awake() override { g_Log.push_back(m_Name + ".awake"); }
    void Start() override { g_Log.push_back(m_Name + ".start"); }
    void Update() override { g_Log.push_back(m_Name + ".update"); }

private:
    std::string m_Name;
};

// Logs every moment of its life.
class Witness : public Component {
public:
    explicit Witness(std::string name) : m_Name(std::move(name)) {}
    void Awake() override { g_Log.push_back(m_Name + ".awake"); }
    void OnEnable() override { g_Log.push_back(m_Name + ".enable"); }
    void Start() override { g_Log.push_back(m_Name + ".start"); }
    void OnDisable() override { g_Log.push_back(m_Name + ".disable"); }
    void OnDestroy() override { g_Log.push_back(m_Name + ".destroy"); }
    Routine Ticks()
    {
        while (true) {
            g_Log.push_back(m_Name + ".tick");
            co_await NextFrame{};
        }
    }

private:
    std::string m_Name;
};

class Stepper : public Component {
public:
    Routine Steps()
    {
        g_Log.push_back("step1");
        co_await NextFrame{};
        g_Log.push_back("step2");
        co_await NextFrame{};
        g_Log.push_back("step3");
    }
};

TEST(Scene, WavesRunInCreationOrder)
{
    g_Log.clear();
    Scene scene;
    GameObject& root = scene.CreateGameObject("root");
    GameObject& child = scene.CreateGameObject("child", &root.transform());
    child.AddComponent<Probe>("b");
    root.AddComponent<Probe>("a");
    scene.Awake();
    scene.Start();
    scene.Update();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"b.awake", "a.awake", "b.start", "a.start", "b.update", "a.update"}));

    g_Log.clear();
    root.SetActive(false);
    scene.Update();
    EXPECT_TRUE(g_Log.empty());
    root.SetActive(true);
    root.AddComponent<Probe>("late");
    EXPECT_EQ(g_Log, (std::vector<std::string>{"late.awake", "late.start"}));
}

TEST(Scene, RoutineFirstStepRunsAtOnceThenOnePerFrame)
{
    g_Log.clear();
    Scene scene;
    Stepper& s = scene.CreateGameObject("s").AddComponent<Stepper>();
    scene.Start();
    scene.StartRoutine(s.Steps());
    EXPECT_EQ(g_Log, (std::vector<std::string>{"step1"}));
    scene.Update();
    EXPECT_EQ(g_Log.back(), "step2");
    scene.Update();
    EXPECT_EQ(g_Log.back(), "step3");
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST(Scene, ARoutineMayStartRoutinesWhileItRuns)
{
    g_Log.clear();
    Scene scene;
    scene.Start();
    auto child = []() -> Routine {
        g_Log.push_back("child");
        co_await NextFrame{};
        g_Log.push_back("child again");
    };
    auto parent = [&]() -> Routine {
        co_await NextFrame{};
        // Enough to move the scene's list of routines while this one runs.
        for (int i = 0; i < 16; ++i) {
            scene.StartRoutine(child());
        }
        g_Log.push_back("parent");
    };
    scene.StartRoutine(parent());
    scene.Update();
    EXPECT_EQ(g_Log.size(), 17u);
    EXPECT_EQ(g_Log.back(), "parent");
    EXPECT_EQ(scene.RoutineCount(), 16u);
    g_Log.clear();
    scene.Update();
    EXPECT_EQ(g_Log, std::vector<std::string>(16, "child again"));
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST(Scene, EnableAndDisableFollowTheComponentAndEveryAncestor)
{
    g_Log.clear();
    Scene scene;
    GameObject& root = scene.CreateGameObject("root");
    GameObject& child = scene.CreateGameObject("child", &root.transform());
    GameObject& elsewhere = scene.CreateGameObject("elsewhere");
    Witness& a = child.AddComponent<Witness>("a");
    Witness& off = child.AddComponent<Witness>("off");
    off.SetEnabled(false);
    scene.Start();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"a.awake", "a.enable", "off.awake", "a.start", "off.start"}));

    struct Step {
        std::function<void()> Change;
        std::vector<std::string> Heard;
    };
    const std::vector<Step> steps{
        {[&] { a.SetEnabled(false); }, {"a.disable"}},
        {[&] { a.SetEnabled(false); }, {}},
        {[&] { a.SetEnabled(true); }, {"a.enable"}},
        {[&] { root.SetActive(false); }, {"a.disable"}},
        // Enabled, but the object is still inactive.
        {[&] { off.SetEnabled(true); }, {}},
        {[&] { root.SetActive(true); }, {"a.enable", "off.enable"}},
        {[&] { elsewhere.SetActive(false); }, {}},
        {[&] { child.transform().SetParent(&elsewhere.transform()); }, {"a.disable", "off.disable"}},
        {[&] { child.transform().SetParent(nullptr); }, {"a.enable", "off.enable"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        g_Log.clear();
        steps[i].Change();
        EXPECT_EQ(g_Log, steps[i].Heard) << "step " << i;
    }
}

TEST(Scene, DestroyWaitsForTheFrameEndThenTakesChildrenAndRoutines)
{
    g_Log.clear();
    Scene scene;
    GameObject& panel = scene.CreateGameObject("panel");
    Witness& p = panel.AddComponent<Witness>("p");
    GameObject& label = scene.CreateGameObject("label", &panel.transform());
    label.AddComponent<Witness>("l");
    Witness& k = scene.CreateGameObject("keep").AddComponent<Witness>("k");
    scene.Start();
    p.StartRoutine(p.Ticks());
    k.StartRoutine(k.Ticks());
    // A routine without an owner runs on.
    scene.StartRoutine(k.Ticks());
    ASSERT_EQ(scene.RoutineCount(), 3u);

    const ComponentRef<Witness> held(&p);
    g_Log.clear();
    scene.Destroy(panel);
    scene.Destroy(label);
    EXPECT_TRUE(g_Log.empty());
    EXPECT_TRUE(label.IsDestroying());
    EXPECT_EQ(held.Get(), &p);
    scene.Update();
    EXPECT_FALSE(held);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"p.tick", "k.tick", "k.tick", "p.disable", "p.destroy", "l.disable", "l.destroy"}));
    EXPECT_EQ(scene.GameObjects().size(), 1u);
    EXPECT_EQ(scene.ComponentsInCreationOrder().size(), 1u);
    EXPECT_EQ(scene.RoutineCount(), 2u);

    g_Log.clear();
    scene.Update();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"k.tick", "k.tick"}));
}

TEST(Scene, AnEndingSceneTellsEveryComponentOnce)
{
    g_Log.clear();
    {
        Scene scene;
        scene.CreateGameObject("a").AddComponent<Witness>("a");
        GameObject& hidden = scene.CreateGameObject("hidden");
        hidden.SetActive(false);
        hidden.AddComponent<Witness>("h");
        scene.Start();
        scene.Destroy(hidden);
        g_Log.clear();
    }
    EXPECT_EQ(g_Log, (std::vector<std::string>{"a.disable", "a.destroy", "h.destroy"}));
}

TEST(Transform, WorldFollowsParents)
{
    Scene scene;
    GameObject& parent = scene.CreateGameObject("p");
    GameObject& child = scene.CreateGameObject("c", &parent.transform());
    parent.transform().LocalPosition = {10, 0, 0};
    parent.transform().LocalScale = {2, 2, 2};
    child.transform().LocalPosition = {1, 1, 0};
    const glm::vec3 world = child.transform().WorldPosition();
    EXPECT_FLOAT_EQ(world.x, 12.0f);
    EXPECT_FLOAT_EQ(world.y, 2.0f);
    child.transform().SetWorldPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(child.transform().LocalPosition.Get().x, -5.0f);
    GameObject& second = scene.CreateGameObject("d", &parent.transform());
    EXPECT_EQ(second.transform().SiblingIndex(), 1);
    second.transform().SetSiblingIndex(0);
    EXPECT_EQ(child.transform().SiblingIndex(), 1);
}

} // namespace
