#include "engine/core/SceneManager.h"
#include "events/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;
using namespace Corvane::Tellar::Events;

namespace {

std::vector<std::string> g_Heard;

// Subscribes as the game's components do, and never unsubscribes.
class Listening : public Engine::Component {
public:
    explicit Listening(std::string name) : m_Name(std::move(name)) {}
    void Awake() override
    {
        EventManager::LanguageChanged.Subscribe<&Listening::LanguageChanged>(this);
        EventManager::GameEnded.Subscribe<&Listening::GameEnded>(this);
    }
    void LanguageChanged(const Ptr<LanguageChangedEventArgs>&) { g_Heard.push_back(m_Name + ".language"); }
    void GameEnded() { g_Heard.push_back(m_Name + ".ended"); }

private:
    // Heap-held, so a call on a freed listener touches freed memory.
    std::vector<std::string> m_Padding{64};
    std::string m_Name;
};

class SubscriptionLifetime : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Heard.clear();
        EventManager::ClearAllListeners();
        Engine::SceneManager::Reset();
    }
    void TearDown() override
    {
        Engine::SceneManager::Reset();
        EventManager::ClearAllListeners();
    }
    static void Publish()
    {
        EventManager::LanguageChanged.Invoke(MakeArgs<LanguageChangedEventArgs>(Tellar::Objects::Language::English));
        EventManager::GameEnded.Invoke();
    }
};

TEST_F(SubscriptionLifetime, AReplacedScenesHandlersAreGoneAndLaterPublishingIsSafe)
{
    Engine::SceneManager::Register("Loading", [](Engine::Scene& s) {
        s.CreateGameObject("Loader").AddComponent<Listening>("loading");
        s.CreateGameObject("Splash").AddComponent<Listening>("splash");
    });
    Engine::SceneManager::Register("Main", [](Engine::Scene& s) { s.CreateGameObject("Main").AddComponent<Listening>("main"); });
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Loading"));
    Engine::SceneManager::Update();
    EXPECT_EQ(EventManager::GameEnded.ListenerCount(), 2u);

    auto op = Engine::SceneManager::LoadSceneAsync("Main");
    while (!op->IsDone) {
        Engine::SceneManager::Update();
    }
    Engine::SceneManager::Update();
    EXPECT_EQ(EventManager::LanguageChanged.ListenerCount(), 1u);
    EXPECT_EQ(EventManager::GameEnded.ListenerCount(), 1u);
    g_Heard.clear();
    Publish();
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"main.language", "main.ended"}));
}

TEST_F(SubscriptionLifetime, ADestroyedObjectHearsUntilTheFrameEndsThenNeverAgain)
{
    Engine::Scene scene;
    Engine::GameObject& panel = scene.CreateGameObject("Panel");
    panel.AddComponent<Listening>("panel");
    scene.CreateGameObject("Label", &panel.transform()).AddComponent<Listening>("label");
    scene.CreateGameObject("Other").AddComponent<Listening>("other");
    scene.Start();

    scene.Destroy(panel);
    EventManager::GameEnded.Invoke();
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"panel.ended", "label.ended", "other.ended"}));
    scene.Update();
    g_Heard.clear();
    Publish();
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"other.language", "other.ended"}));
    EXPECT_EQ(scene.GameObjects().size(), 1u);
}

TEST_F(SubscriptionLifetime, AConnectionEndsOnlyItsOwnSubscription)
{
    struct Plain {
        int Calls = 0;
        void OnPlain() { ++Calls; }
    } plain;
    EventInvoker channel;
    Engine::Connection first = channel.Connect(EventInvoker::Handler::Bind<&Plain::OnPlain>(&plain));
    {
        Engine::Connection second = channel.Connect(EventInvoker::Handler::Bind<&Plain::OnPlain>(&plain));
        channel.Invoke();
        EXPECT_EQ(plain.Calls, 2);
    }
    channel.Invoke();
    EXPECT_EQ(plain.Calls, 3);
    first.Disconnect();
    first.Disconnect();
    channel.Invoke();
    EXPECT_EQ(plain.Calls, 3);

    // A connection may outlive its channel.
    Engine::Connection orphan;
    {
        EventInvoker shortLived;
        orphan = shortLived.Connect(EventInvoker::Handler::Bind<&Plain::OnPlain>(&plain));
    }
    orphan.Disconnect();
}

} // namespace
