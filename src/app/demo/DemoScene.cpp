#include "app/demo/DemoScene.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Texture.h"
#include "engine/core/Time.h"
#include "engine/core/input/Input.h"
#include "engine/core/input/Screen.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Canvas.h"
#include "engine/core/ui/ContentSizeFitter.h"
#include "engine/core/ui/Graphic.h"
#include "engine/core/ui/PointerRouter.h"
#include "engine/core/ui/Text.h"
#include "engine/core/ui/Tween.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace Corvane::Tellar::App::Demo {
using namespace Engine;

namespace {
constexpr int UiLayer = 5;
constexpr int CubeLayer = 8;
constexpr float ReferenceWidth = 1080.0f;
constexpr float ReferenceHeight = 1920.0f;
const glm::vec2 Top{0.5f, 1.0f};

// Keeps the main camera at one unit a pixel and the 1080 x 1920 canvas covering the
// screen. Below a notch the canvas keeps its proportions inside the safe area instead.
class ScreenFit : public Component {
public:
    ScreenFit(Camera& camera, Transform& canvas) : m_Camera(camera), m_Canvas(canvas) {}
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply()
    {
        const float w = static_cast<float>(Screen::Width());
        const float h = static_cast<float>(Screen::Height());
        const RectF safe = Screen::SafeArea();
        m_Camera.OrthographicSize = static_cast<float>(Screen::Height() / 2);
        if (safe.Height >= h && safe.Width >= w) {
            m_Canvas.LocalScale = glm::vec3(w / ReferenceWidth, h / ReferenceHeight, 1.0f);
            m_Canvas.LocalPosition = glm::vec3(0.0f, 0.0f, m_Canvas.LocalPosition.Get().z);
            return;
        }
        const float s = std::min(safe.Width / ReferenceWidth, safe.Height / ReferenceHeight);
        m_Canvas.LocalScale = glm::vec3(s, s, 1.0f);
        const glm::vec2 centre = safe.Center() - glm::vec2(w, h) * 0.5f;
        m_Canvas.LocalPosition = glm::vec3(centre, m_Canvas.LocalPosition.Get().z);
    }
    Camera& m_Camera;
    Transform& m_Canvas;
};

class Spinner : public Component {
public:
    void Update() override
    {
        const auto t = static_cast<float>(Time::RealtimeSinceStartup());
        gameObject().transform().LocalRotation =
            glm::angleAxis(t * 0.9f, glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f))) * glm::angleAxis(0.6f + t * 0.5f, glm::vec3(0.0f, 1.0f, 0.0f));
    }
};

class BackKeyWatcher : public Component {
public:
    explicit BackKeyWatcher(Text& status) : m_Status(status) {}
    void Update() override
    {
        if (Input::BackKeyDown()) {
            ++m_Count;
            m_Status.SetText("Back key pressed " + std::to_string(m_Count) + (m_Count == 1 ? " time" : " times"));
        }
    }

private:
    Text& m_Status;
    int m_Count = 0;
};

class LoadDemo : public Component {
public:
    void Start() override { m_Load = SceneManager::LoadSceneAsync("Demo"); }

private:
    std::shared_ptr<SceneLoadOperation> m_Load;
};

std::shared_ptr<Texture2D> Checker(int size, int cells)
{
    PixelImage image;
    image.Width = size;
    image.Height = size;
    image.Rgba.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool dark = ((x * cells / size) + (y * cells / size)) % 2 == 1;
            std::uint8_t* p = &image.Rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = dark ? 90 : 255;
            p[3] = 255;
        }
    }
    return Texture2D::Create(image);
}

// A cube of side 1 around its origin, each face with its own corner colours.
void ShapeCube(Mesh& mesh)
{
    const glm::vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    const glm::vec4 palette[4] = {{1.0f, 0.35f, 0.3f, 1}, {1.0f, 0.85f, 0.25f, 1}, {0.3f, 0.8f, 0.45f, 1}, {0.3f, 0.55f, 1.0f, 1}};
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> triangles;
    for (int f = 0; f < 6; ++f) {
        const glm::vec3 n = normals[f];
        const glm::vec3 up = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // Seen from outside: right is n x up.
        const glm::vec3 right = glm::cross(n, up);
        const glm::vec3 c = n * 0.5f;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(c - right * 0.5f - up * 0.5f);
        vertices.push_back(c - right * 0.5f + up * 0.5f);
        vertices.push_back(c + right * 0.5f + up * 0.5f);
        vertices.push_back(c + right * 0.5f - up * 0.5f);
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        for (int k = 0; k < 4; ++k) {
            colors.push_back(palette[(f + k) % 4]);
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetUvs(std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
}

Image& AddImage(Scene& scene, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size, glm::vec4 color,
                std::shared_ptr<Texture> texture = nullptr)
{
    GameObject& o = CreateUiObject(scene, name, &parent, anchor, at, size);
    Image& image = o.AddComponent<Image>();
    image.Color = color;
    if (texture) {
        image.SpritePtr = Sprite::FromTexture(std::move(texture));
    }
    return image;
}

Text& AddText(Scene& scene, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size, std::string content, int fontSize,
              TextAnchor alignment = TextAnchor::MiddleCenter, glm::vec4 color = glm::vec4(1.0f))
{
    GameObject& o = CreateUiObject(scene, name, &parent, anchor, at, size);
    Text& text = o.AddComponent<Text>();
    text.SetText(std::move(content));
    text.FontSize = fontSize;
    text.Alignment = alignment;
    text.Color = color;
    return text;
}

Button& AddButton(Scene& scene, const std::string& name, Transform& parent, glm::vec2 at, glm::vec2 size, glm::vec4 color, std::string label, Text** labelOut = nullptr)
{
    Image& face = AddImage(scene, name, parent, Top, at, size, color);
    Button& button = face.gameObject().AddComponent<Button>();
    Text& text = AddText(scene, name + "Label", face.gameObject().transform(), {0.5f, 0.5f}, {0, 0}, size, std::move(label), 48);
    text.Bold = true;
    if (labelOut != nullptr) {
        *labelOut = &text;
    }
    return button;
}

std::shared_ptr<Texture2D> LoadPicture(const char* name)
{
    auto texture = ImageLoader::Current().LoadImage(name);
    return texture;
}
// The 1080 x 1920 reference canvas on the UI layer, in front of the main camera.
Transform& AddReferenceCanvas(Scene& scene)
{
    GameObject& canvasObject = CreateUiObject(scene, "Canvas", nullptr, {0.5f, 0.5f}, {0, 0}, {ReferenceWidth, ReferenceHeight});
    canvasObject.SetLayer(UiLayer);
    canvasObject.transform().LocalPosition = {0.0f, 0.0f, 2.0f};
    canvasObject.AddComponent<Canvas>();
    return canvasObject.transform();
}

} // namespace

void BuildDemoScene(Scene& scene)
{
    // The cube, far from the UI and on its own layer, filmed into a texture.
    GameObject& cubeCameraObject = scene.CreateGameObject("CubeCamera");
    cubeCameraObject.transform().LocalPosition = {1000.0f, 0.0f, -2.2f};
    Camera& cubeCamera = cubeCameraObject.AddComponent<Camera>();
    cubeCamera.FieldOfView = 60.0f;
    cubeCamera.NearClipPlane = 0.1f;
    cubeCamera.FarClipPlane = 20.0f;
    cubeCamera.CullingMask = 1u << CubeLayer;
    cubeCamera.BackgroundColor = {0.13f, 0.16f, 0.26f, 1.0f};
    cubeCamera.Depth = -1.0f;
    cubeCamera.TargetTexture = RenderTexture::Create(480, 480);

    GameObject& cube = scene.CreateGameObject("Cube");
    cube.SetLayer(CubeLayer);
    cube.transform().LocalPosition = {1000.0f, 0.0f, 0.0f};
    MeshRenderer& cubeRenderer = cube.AddComponent<MeshRenderer>();
    ShapeCube(cubeRenderer.mesh());
    cubeRenderer.material().SetShader("Custom/VertexColored");
    cubeRenderer.material().MainTexture = Checker(128, 4);
    cube.AddComponent<Spinner>();

    GameObject& cameraObject = scene.CreateGameObject("MainCamera");
    Camera& mainCamera = cameraObject.AddComponent<Camera>();
    mainCamera.Orthographic = true;
    mainCamera.NearClipPlane = 0.3f;
    mainCamera.FarClipPlane = 100.0f;
    mainCamera.CullingMask = 1u << UiLayer;
    mainCamera.BackgroundColor = {0.09f, 0.12f, 0.2f, 1.0f};

    Transform& canvas = AddReferenceCanvas(scene);
    cameraObject.AddComponent<ScreenFit>(mainCamera, canvas);
    cameraObject.AddComponent<PointerRouter>(&mainCamera);

    AddImage(scene, "Backdrop", canvas, {0.5f, 0.5f}, {0, 0}, {ReferenceWidth, ReferenceHeight}, {0.09f, 0.12f, 0.2f, 1.0f}).gameObject();
    Image& titleBar = AddImage(scene, "TitleBar", canvas, Top, {0, -70}, {ReferenceWidth, 140}, {0.16f, 0.22f, 0.38f, 1.0f});
    Text& title = AddText(scene, "Title", titleBar.gameObject().transform(), {0.5f, 0.5f}, {0, 0}, {1000, 140}, "Tellarion engine test", 60);
    title.Bold = true;

    // Images: three flags as the pictures are, Nepal's with its transparent edges.
    const char* flags[] = {"Flags/Europe/Poland", "Flags/Asia/India", "Flags/Asia/Nepal"};
    for (int i = 0; i < 3; ++i) {
        auto texture = LoadPicture(flags[i]);
        const float h = 170.0f;
        const float w = texture && texture->Height() > 0 ? h * static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()) : 250.0f;
        AddImage(scene, std::string("Flag") + std::to_string(i), canvas, Top, {-340.0f + 340.0f * static_cast<float>(i), -260}, {w, h}, glm::vec4(1.0f), texture);
    }

    // The cube's render texture, and the outline that fades.
    AddImage(scene, "CubeFrame", canvas, Top, {-250, -620}, {500, 500}, {0.3f, 0.38f, 0.6f, 1.0f});
    GameObject& cubeView = CreateUiObject(scene, "CubeView", &canvas, Top, {-250, -620}, {480, 480});
    cubeView.AddComponent<RawImage>().TexturePtr = cubeCamera.TargetTexture;

    Image& outline = AddImage(scene, "Outline", canvas, Top, {270, -560}, {160, 353}, {1.0f, 1.0f, 1.0f, 0.0f}, LoadPicture("Shapes/Asia/India"));
    Tween::FadeAlpha(outline, 1.0f, 1.2f);
    Text* fadeLabel = nullptr;
    Button& fade = AddButton(scene, "FadeButton", canvas, {270, -800}, {360, 110}, {0.55f, 0.3f, 0.7f, 1.0f}, "Fade out", &fadeLabel);
    auto shown = std::make_shared<bool>(true);
    fade.AddListener([&outline, fadeLabel, shown] {
        *shown = !*shown;
        Tween::FadeAlpha(outline, *shown ? 1.0f : 0.0f, 0.6f);
        fadeLabel->SetText(*shown ? "Fade out" : "Fade in");
    });

    // Texts: a wrapped paragraph in a panel that fits its height, then three languages.
    GameObject& panel = CreateUiObject(scene, "Panel", &canvas, Top, {0, -1000}, {1000, 100});
    panel.AddComponent<Image>().Color = {0.0f, 0.0f, 0.0f, 0.35f};
    Text& english = AddText(scene, "English", panel.transform(), {0.5f, 0.5f}, {0, 0}, {960, 100},
                            "The quick brown fox jumps over the lazy dog, and the panel behind this text grows to fit it.", 42, TextAnchor::MiddleLeft);
    english.gameObject().AddComponent<ContentSizeFitter>();
    // The panel is the text's height plus a margin.
    class PanelFollower : public Component {
    public:
        PanelFollower(RectTransform& panelRect, Text& text) : m_Panel(panelRect), m_Text(text) {}
        void Update() override { m_Panel.SizeDelta = {m_Panel.SizeDelta.Get().x, m_Text.PreferredHeight() + 30.0f}; }

    private:
        RectTransform& m_Panel;
        Text& m_Text;
    };
    panel.AddComponent<PanelFollower>(*dynamic_cast<RectTransform*>(&panel.transform()), english);

    AddText(scene, "Polish", canvas, Top, {0, -1160}, {1000, 80}, "Zażółć gęślą jaźń", 56, TextAnchor::MiddleCenter, {1.0f, 0.9f, 0.6f, 1.0f});
    AddText(scene, "Hindi", canvas, Top, {0, -1260}, {1000, 100}, "नमस्ते दुनिया", 60, TextAnchor::MiddleCenter, {0.7f, 0.95f, 1.0f, 1.0f});
    AddText(scene, "Mixed", canvas, Top, {0, -1370}, {1000, 100}, "8 848 m, माउंट एवरेस्ट", 60, TextAnchor::MiddleCenter, {0.75f, 1.0f, 0.75f, 1.0f});

    // A bar filled by the buttons below it.
    AddImage(scene, "BarBack", canvas, Top, {0, -1500}, {900, 64}, {0.2f, 0.22f, 0.3f, 1.0f});
    Image& bar = AddImage(scene, "BarFill", canvas, Top, {0, -1500}, {900, 64}, {0.95f, 0.6f, 0.2f, 1.0f});
    bar.Type = ImageType::Filled;
    bar.SetFillAmount(0.4f);
    Text& barText = AddText(scene, "BarText", bar.gameObject().transform(), {0.5f, 0.5f}, {0, 0}, {900, 64}, "40 %", 40);

    auto setFill = [&bar, &barText](float amount) {
        bar.SetFillAmount(amount);
        barText.SetText(std::to_string(static_cast<int>(std::lround(bar.FillAmount() * 100.0f))) + " %");
    };
    Button& less = AddButton(scene, "LessButton", canvas, {-360, -1650}, {240, 120}, {0.25f, 0.45f, 0.75f, 1.0f}, "-10");
    less.AddListener([&bar, setFill] { setFill(bar.FillAmount() - 0.1f); });
    Button& more = AddButton(scene, "MoreButton", canvas, {360, -1650}, {240, 120}, {0.25f, 0.45f, 0.75f, 1.0f}, "+10");
    more.AddListener([&bar, setFill] { setFill(bar.FillAmount() + 0.1f); });
    Text* tapLabel = nullptr;
    Button& tap = AddButton(scene, "TapButton", canvas, {0, -1650}, {360, 120}, {0.2f, 0.6f, 0.4f, 1.0f}, "Taps: 0", &tapLabel);
    auto taps = std::make_shared<int>(0);
    Image* tapFace = dynamic_cast<Image*>(tap.gameObject().GetComponent<Graphic>());
    tap.AddListener([taps, tapLabel, tapFace] {
        ++*taps;
        tapLabel->SetText("Taps: " + std::to_string(*taps));
        const glm::vec4 colours[] = {{0.2f, 0.6f, 0.4f, 1.0f}, {0.75f, 0.3f, 0.35f, 1.0f}, {0.85f, 0.65f, 0.2f, 1.0f}};
        tapFace->Color = colours[*taps % 3];
    });
    // A button that never takes taps, to show the disabled look.
    AddButton(scene, "OffButton", canvas, {0, -1790}, {360, 90}, {0.5f, 0.5f, 0.5f, 1.0f}, "Disabled").SetInteractable(false);

    Text& status = AddText(scene, "Status", canvas, Top, {0, -1880}, {1000, 60}, "Back key: Escape or Backspace", 34, TextAnchor::MiddleCenter,
                           {0.75f, 0.78f, 0.85f, 1.0f});
    cameraObject.AddComponent<BackKeyWatcher>(status);
}

void BuildLoadingScene(Scene& scene)
{
    GameObject& cameraObject = scene.CreateGameObject("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.Orthographic = true;
    camera.CullingMask = 1u << UiLayer;
    camera.BackgroundColor = {0.06f, 0.08f, 0.14f, 1.0f};
    Transform& canvas = AddReferenceCanvas(scene);
    cameraObject.AddComponent<ScreenFit>(camera, canvas);
    AddText(scene, "Loading", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 100}, "Loading…", 56);
    cameraObject.AddComponent<LoadDemo>();
}

void RegisterDemoScenes()
{
    SceneManager::Register("Demo", BuildDemoScene);
    SceneManager::Register("Loading", BuildLoadingScene);
}

} // namespace Corvane::Tellar::App::Demo
