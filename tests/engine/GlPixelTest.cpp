#include "GlTestSupport.h"

#include "engine/core/driver/FrameLoop.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/core/render/SpriteRenderer.h"
#include "engine/core/toolkit/Shapes.h"
#include "engine/core/ui/Canvas.h"
#include "engine/core/ui/CanvasGroup.h"
#include "engine/core/ui/Graphic.h"
#include "engine/gl/GlGraphics.h"
#include "engine/sdl/SdlImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <unistd.h>

using namespace Corvane::Engine;
using namespace Corvane::Engine::Testing;

namespace Corvane::Engine::Testing {
std::ostream& operator<<(std::ostream& out, const Rgba& c) { return out << "(" << c.R << ", " << c.G << ", " << c.B << ", " << c.A << ")"; }
} // namespace Corvane::Engine::Testing

namespace {

const Rgba Red{255, 0, 0, 255};
const Rgba Green{0, 255, 0, 255};
const Rgba Blue{0, 0, 255, 255};
const Rgba White{255, 255, 255, 255};
const Rgba Black{0, 0, 0, 255};

// Renders into a texture of its own with the real GL back end.
class GlPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GlReady()) {
            GTEST_FAIL() << "no offscreen GL: " << GlError();
        }
        GameObject& cameraObject = m_Scene.CreateGameObject("Camera");
        m_Camera = &cameraObject.AddComponent<Camera>();
        m_Camera->BackgroundColor = {0, 0, 0, 1};
    }

    // A w x h rectangle with its lower left corner at (x, y, z), wound to face the camera.
    MeshRenderer& Quad(const char* name, glm::vec3 at, glm::vec2 size, const char* shader = "Unlit/Texture")
    {
        GameObject& o = m_Scene.CreateGameObject(name);
        o.transform().LocalPosition = at;
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        Mesh& m = r.mesh();
        m.SetVertices({{0, 0, 0}, {size.x, 0, 0}, {0, size.y, 0}, {size.x, size.y, 0}});
        m.SetUvs({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        m.SetTriangles({0, 3, 1, 3, 0, 2});
        r.material().SetShader(shader);
        return r;
    }

    PixelImage RenderInto(int w, int h)
    {
        m_Camera->TargetTexture = RenderTexture::Create(w, h);
        m_Camera->Render();
        return Graphics::Current().ReadPixels(m_Camera->TargetTexture.get());
    }

    // A 32 x 32 canvas that fills the camera's 32 x 32 view.
    GameObject& SmallCanvas()
    {
        m_Camera->Orthographic = true;
        m_Camera->OrthographicSize = 16;
        GameObject& canvasObject = CreateUiObject(m_Scene, "Canvas", nullptr, {0.5f, 0.5f}, {0, 0}, {32, 32});
        canvasObject.transform().LocalPosition = {0, 0, 5};
        canvasObject.AddComponent<Canvas>();
        return canvasObject;
    }

    static std::shared_ptr<Texture2D> Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        PixelImage image{1, 1, {r, g, b, 255}};
        return Texture2D::Create(image);
    }

    Scene m_Scene;
    Camera* m_Camera = nullptr;
};

TEST_F(GlPixelTest, ATexturedQuadLandsInTheRenderTextureRightSideUp)
{
    // 8 x 8, top row first: red | green over blue | white.
    PixelImage picture{8, 8, {}};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Rgba c = y < 4 ? (x < 4 ? Red : Green) : (x < 4 ? Blue : White);
            picture.Rgba.insert(picture.Rgba.end(), {std::uint8_t(c.R), std::uint8_t(c.G), std::uint8_t(c.B), 255});
        }
    }
    Quad("Picture", {-32, -32, 5}, {64, 64}).material().MainTexture = Texture2D::Create(picture);
    m_Camera->Orthographic = true;
    m_Camera->OrthographicSize = 32;

    const PixelImage out = RenderInto(64, 64);
    EXPECT_EQ(PixelAt(out, 10, 10), Red);
    EXPECT_EQ(PixelAt(out, 54, 10), Green);
    EXPECT_EQ(PixelAt(out, 10, 54), Blue);
    EXPECT_EQ(PixelAt(out, 54, 54), White);
}

TEST_F(GlPixelTest, VertexColoursMultiplyTheTextureOnlyInTheVertexColouredShader)
{
    MeshRenderer& coloured = Quad("Coloured", {-32, -32, 5}, {32, 64}, "Custom/VertexColored");
    // Bottom left, bottom right, top left, top right.
    coloured.mesh().SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}});
    coloured.material().MainTexture = Solid(255, 255, 128);
    MeshRenderer& plain = Quad("Plain", {0, -32, 5}, {32, 64}, "Unlit/Texture");
    plain.mesh().SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}});
    plain.material().MainTexture = Solid(255, 255, 128);
    m_Camera->Orthographic = true;
    m_Camera->OrthographicSize = 32;

    const PixelImage out = RenderInto(64, 64);
    EXPECT_TRUE(Near(PixelAt(out, 0, 63), Red, 12)) << PixelAt(out, 0, 63);
    EXPECT_TRUE(Near(PixelAt(out, 31, 63), Green, 12)) << PixelAt(out, 31, 63);
    EXPECT_TRUE(Near(PixelAt(out, 0, 0), {0, 0, 128, 255}, 12)) << PixelAt(out, 0, 0);
    EXPECT_TRUE(Near(PixelAt(out, 31, 0), {255, 255, 128, 255}, 12)) << PixelAt(out, 31, 0);
    // Halfway along the diagonal the colours blend: half red, half white.
    EXPECT_TRUE(Near(PixelAt(out, 16, 32), {255, 128, 64, 255}, 12)) << PixelAt(out, 16, 32);
    // The plain shader ignores them.
    EXPECT_EQ(PixelAt(out, 48, 10), (Rgba{255, 255, 128, 255}));
    EXPECT_EQ(PixelAt(out, 48, 60), (Rgba{255, 255, 128, 255}));
}

TEST_F(GlPixelTest, AnOrthographicCameraAimedAtARectangleShowsExactlyThatRectangle)
{
    // A 200 x 120 green card inside a larger red frame behind it.
    Quad("Frame", {90, 40, 8}, {220, 140}).material().MainTexture = Solid(255, 0, 0);
    Quad("Card", {100, 50, 6}, {200, 120}).material().MainTexture = Solid(0, 255, 0);
    m_Camera->Orthographic = true;
    m_Camera->OrthographicSize = 60;
    m_Camera->gameObject().transform().LocalPosition = {200, 110, -2};

    const PixelImage out = RenderInto(200, 120);
    int wrong = 0;
    for (int y = 0; y < out.Height; ++y) {
        for (int x = 0; x < out.Width; ++x) {
            wrong += PixelAt(out, x, y) == Green ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);

    // One pixel wider on each side shows the frame exactly at the border.
    m_Camera->OrthographicSize = 61;
    const PixelImage wider = RenderInto(202, 122);
    EXPECT_EQ(PixelAt(wider, 0, 60), Red);
    EXPECT_EQ(PixelAt(wider, 1, 60), Green);
    EXPECT_EQ(PixelAt(wider, 201, 60), Red);
    EXPECT_EQ(PixelAt(wider, 100, 0), Red);
    EXPECT_EQ(PixelAt(wider, 100, 121), Red);
}

TEST_F(GlPixelTest, APerspectiveCameraOf70DegreesFramesAPlaneAtTheExpectedDepth)
{
    // A plane H high is exactly framed at depth (H / 2) / tan 35 degrees.
    const float w = 90.0f;
    const float h = 160.0f;
    const float depth = static_cast<float>((h / 2.0) / 0.7002075382097097);
    MeshRenderer& plane = Quad("Plane", {-w / 2, -h / 2, depth}, {w, h});
    plane.material().MainTexture = Solid(0, 0, 255);
    m_Camera->FieldOfView = 70.0f;
    m_Camera->NearClipPlane = 1.0f;
    m_Camera->FarClipPlane = 1000.0f;

    const PixelImage framed = RenderInto(90, 160);
    for (int y : {0, 1, 80, 158, 159}) {
        for (int x : {0, 45, 89}) {
            EXPECT_EQ(PixelAt(framed, x, y), Blue) << x << ", " << y;
        }
    }

    // Ten percent further, the plane shrinks to 1 / 1.1 of the view: a border shows.
    Transform& planeAt = plane.gameObject().transform();
    planeAt.LocalPosition = glm::vec3(glm::vec2(planeAt.LocalPosition.Get()), depth * 1.1f);
    const PixelImage further = RenderInto(90, 160);
    const int border = static_cast<int>(std::floor(160.0f * (1.0f - 1.0f / 1.1f) / 2.0f)) - 1;
    EXPECT_EQ(PixelAt(further, 45, border), Black);
    EXPECT_EQ(PixelAt(further, 45, 159 - border), Black);
    EXPECT_EQ(PixelAt(further, 45, border + 3), Blue);
    EXPECT_EQ(PixelAt(further, 45, 80), Blue);
}

TEST_F(GlPixelTest, DrawingOrderComesFirstThenFarthestFirst)
{
    m_Camera->Orthographic = true;
    m_Camera->OrthographicSize = 16;
    // Left half: the nearer quad covers the farther one, whatever the creation order.
    Quad("NearLeft", {-16, -16, 3}, {16, 32}).material().MainTexture = Solid(0, 255, 0);
    Quad("FarLeft", {-16, -16, 9}, {16, 32}).material().MainTexture = Solid(255, 0, 0);
    // Right half: a lower drawing order goes first even when it is nearer.
    MeshRenderer& background = Quad("BackgroundButNear", {0, -16, 2}, {16, 32});
    background.material().MainTexture = Solid(255, 0, 0);
    background.material().RenderQueue = 1000;
    Quad("FarOnTop", {0, -16, 9}, {16, 32}).material().MainTexture = Solid(0, 0, 255);

    const PixelImage out = RenderInto(32, 32);
    EXPECT_EQ(PixelAt(out, 8, 16), Green);
    EXPECT_EQ(PixelAt(out, 24, 16), Blue);
}

TEST_F(GlPixelTest, CanvasChildrenDrawAfterTheirParentAndLaterSiblingsOnTop)
{
    GameObject& canvasObject = SmallCanvas();
    Image& back = CreateUiObject(m_Scene, "Back", &canvasObject.transform(), {0.5f, 0.5f}, {0, 0}, {32, 32}).AddComponent<Image>();
    back.Color = {1, 0, 0, 1};
    Image& first = CreateUiObject(m_Scene, "First", &canvasObject.transform(), {0.5f, 0.5f}, {0, 0}, {16, 16}).AddComponent<Image>();
    first.Color = {0, 1, 0, 1};
    Image& second = CreateUiObject(m_Scene, "Second", &canvasObject.transform(), {0.5f, 0.5f}, {4, 0}, {16, 16}).AddComponent<Image>();
    second.Color = {0, 0, 1, 0.5f};

    PixelImage out = RenderInto(32, 32);
    EXPECT_EQ(PixelAt(out, 2, 2), Red);
    EXPECT_EQ(PixelAt(out, 9, 16), Green);
    // Half-transparent blue over green.
    EXPECT_TRUE(Near(PixelAt(out, 20, 16), {0, 128, 128, 255}, 2)) << PixelAt(out, 20, 16);

    first.gameObject().transform().SetAsLastSibling();
    out = RenderInto(32, 32);
    EXPECT_EQ(PixelAt(out, 20, 16), Green);
}

TEST_F(GlPixelTest, ASlicedRoundedRectangleKeepsItsCornersAtEverySize)
{
    m_Camera->Orthographic = true;
    m_Camera->OrthographicSize = 32;
    GameObject& canvasObject = CreateUiObject(m_Scene, "Canvas", nullptr, {0.5f, 0.5f}, {0, 0}, {64, 64});
    canvasObject.transform().LocalPosition = {0, 0, 5};
    canvasObject.AddComponent<Canvas>();
    Image& box = CreateUiObject(m_Scene, "Box", &canvasObject.transform(), {0.5f, 0.5f}, {0, 0}, {64, 64}).AddComponent<Image>();
    box.SpritePtr = Ui::RoundedRect(12.0f);
    box.Type = ImageType::Sliced;
    auto& rect = dynamic_cast<RectTransform&>(box.gameObject().transform());

    // Wide, tall and square: the corner is cut 12 units round, the edges and the middle are full.
    for (const glm::vec2 size : {glm::vec2(64, 64), glm::vec2(64, 30), glm::vec2(30, 64)}) {
        rect.SizeDelta = size;
        const PixelImage out = RenderInto(64, 64);
        const int left = static_cast<int>(32 - size.x / 2);
        const int top = static_cast<int>(32 - size.y / 2);
        const int right = static_cast<int>(32 + size.x / 2) - 1;
        const int bottom = static_cast<int>(32 + size.y / 2) - 1;
        for (const auto& [x, y] :
             {std::pair{left + 1, top + 1}, std::pair{right - 1, top + 1}, std::pair{left + 1, bottom - 1}, std::pair{right - 1, bottom - 1}}) {
            EXPECT_EQ(PixelAt(out, x, y), Black) << size.x << " x " << size.y << " at " << x << ", " << y;
        }
        // Just past the radius the edge is straight, however far the box is stretched.
        EXPECT_EQ(PixelAt(out, left + 14, top), White) << size.x << " x " << size.y;
        EXPECT_EQ(PixelAt(out, left, top + 14), White) << size.x << " x " << size.y;
        EXPECT_EQ(PixelAt(out, 32, 32), White) << size.x << " x " << size.y;
    }
}

TEST_F(GlPixelTest, GroupsMultiplyTheAlphaOfEverythingUnderThemAndMasksClipToTheirRectangle)
{
    GameObject& canvasObject = SmallCanvas();
    CreateUiObject(m_Scene, "Back", &canvasObject.transform(), {0.5f, 0.5f}, {0, 0}, {32, 32}).AddComponent<Image>().Color = {1, 0, 0, 1};
    // Left half: a group at 0.5 around a group at 0.5 around opaque white.
    GameObject& outer = CreateUiObject(m_Scene, "Outer", &canvasObject.transform(), {0.5f, 0.5f}, {-8, 0}, {16, 32});
    CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
    outerGroup.Alpha = 0.5f;
    GameObject& inner = CreateUiObject(m_Scene, "Inner", &outer.transform(), {0.5f, 0.5f}, {0, 0}, {16, 32});
    inner.AddComponent<CanvasGroup>().Alpha = 0.5f;
    CreateUiObject(m_Scene, "White", &inner.transform(), {0.5f, 0.5f}, {0, 0}, {16, 32}).AddComponent<Image>();
    // Right half: a green image of the whole canvas, clipped to a 8 x 8 box at (20..28, 4..12) from the top left.
    GameObject& mask = CreateUiObject(m_Scene, "Mask", &canvasObject.transform(), {0.5f, 0.5f}, {8, 8}, {8, 8});
    mask.AddComponent<RectMask>();
    GameObject& nested = CreateUiObject(m_Scene, "Nested", &mask.transform(), {0.5f, 0.5f}, {-4, 0}, {8, 32});
    nested.AddComponent<RectMask>();
    CreateUiObject(m_Scene, "Green", &nested.transform(), {0.5f, 0.5f}, {4, 0}, {32, 32}).AddComponent<Image>().Color = {0, 1, 0, 1};

    PixelImage out = RenderInto(32, 32);
    // A quarter of white over red.
    EXPECT_TRUE(Near(PixelAt(out, 4, 16), {255, 64, 64, 255}, 2)) << PixelAt(out, 4, 16);
    // Only the overlap of both masks is green: x 20..24, y 4..12.
    EXPECT_EQ(PixelAt(out, 20, 4), Green);
    EXPECT_EQ(PixelAt(out, 23, 11), Green);
    EXPECT_EQ(PixelAt(out, 24, 8), Red);
    EXPECT_EQ(PixelAt(out, 19, 8), Red);
    EXPECT_EQ(PixelAt(out, 22, 3), Red);
    EXPECT_EQ(PixelAt(out, 22, 12), Red);

    // A group at 0 hides its subtree; the clip does not leak into later draws.
    outerGroup.Alpha = 0.0f;
    CreateUiObject(m_Scene, "Last", &canvasObject.transform(), {0.5f, 0.5f}, {0, 12}, {32, 8}).AddComponent<Image>().Color = {0, 0, 1, 1};
    out = RenderInto(32, 32);
    EXPECT_EQ(PixelAt(out, 4, 16), Red);
    EXPECT_EQ(PixelAt(out, 2, 2), Blue);
    EXPECT_EQ(PixelAt(out, 30, 2), Blue);
}

TEST_F(GlPixelTest, APlainColourLooksTheSameWithAndWithoutAWhiteTexture)
{
    // On the display, where the renderer has its own path for plain colours.
    m_Camera->Orthographic = true;
    m_Camera->OrthographicSize = WindowHeight / 2.0f;
    m_Camera->BackgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};
    GameObject& canvasObject = CreateUiObject(m_Scene, "Canvas", nullptr, {0.5f, 0.5f}, {0, 0}, {WindowWidth, WindowHeight});
    canvasObject.transform().LocalPosition = {0, 0, 5};
    canvasObject.AddComponent<Canvas>();
    const glm::vec4 colours[] = {
        {0.09f, 0.12f, 0.2f, 1.0f}, {0.55f, 0.3f, 0.7f, 1.0f}, {0.7f, 0.95f, 1.0f, 1.0f}, {0.95f, 0.6f, 0.2f, 1.0f},
        {0.0f, 0.0f, 0.0f, 0.35f},  {0.3f, 0.5f, 0.7f, 0.5f},  {1.0f, 1.0f, 1.0f, 0.01f},
    };
    auto white = Sprite::FromTexture(Solid(255, 255, 255));
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        const float y = 400.0f - 100.0f * static_cast<float>(i);
        for (int textured = 0; textured < 2; ++textured) {
            Image& image = CreateUiObject(m_Scene, "Swatch", &canvasObject.transform(), {0.5f, 0.5f}, {textured != 0 ? 100.0f : -100.0f, y}, {100, 50})
                               .AddComponent<Image>();
            image.Color = colours[i];
            if (textured != 0) {
                image.SpritePtr = white;
            }
        }
    }
    m_Camera->Render();
    const PixelImage out = Graphics::Current().ReadPixels(nullptr);
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        const int y = WindowHeight / 2 - (400 - 100 * static_cast<int>(i));
        EXPECT_EQ(PixelAt(out, WindowWidth / 2 - 100, y), PixelAt(out, WindowWidth / 2 + 100, y)) << "colour " << i;
    }
}

// Hands every call to the real back end and adds up the pixels its triangles cover.
class CountingGraphics : public Graphics {
public:
    explicit CountingGraphics(Graphics& inner) : m_Inner(&inner) {}
    std::shared_ptr<Texture2D> CreateTexture(const PixelImage& image) override { return m_Inner->CreateTexture(image); }
    std::shared_ptr<RenderTexture> CreateRenderTexture(int width, int height) override { return m_Inner->CreateRenderTexture(width, height); }
    int RenderTexturesAlive() const override { return m_Inner->RenderTexturesAlive(); }
    void BeginPass(RenderTexture* target, PixelRect viewport) override
    {
        m_Viewport = viewport;
        m_Inner->BeginPass(target, viewport);
    }
    void Clear(const glm::vec4& color) override { m_Inner->Clear(color); }
    void Draw(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const DrawState& state) override
    {
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            glm::vec2 p[3];
            for (int k = 0; k < 3; ++k) {
                const glm::vec4 clip = state.Mvp * glm::vec4(vertices[indices[t + static_cast<std::size_t>(k)]].Position, 1.0f);
                p[k] = glm::vec2(clip) / clip.w * 0.5f * glm::vec2(m_Viewport.Width, m_Viewport.Height);
            }
            Pixels += std::abs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) * 0.5;
        }
        m_Inner->Draw(vertices, indices, state);
    }
    void EndPass() override { m_Inner->EndPass(); }
    PixelImage ReadPixels(RenderTexture* target) override { return m_Inner->ReadPixels(target); }
    glm::ivec2 DisplaySize() const override { return m_Inner->DisplaySize(); }
    void SetDisplaySize(glm::ivec2 size) override { m_Inner->SetDisplaySize(size); }
    double Pixels = 0.0;

private:
    Graphics* m_Inner;
    PixelRect m_Viewport;
};

TEST_F(GlPixelTest, ACanvasLeavesOutWhatLaterGraphicsCoverAndLooksAsIfItDrewEverything)
{
    m_Camera->Orthographic = true;
    m_Camera->OrthographicSize = 60;
    GameObject& canvasObject = CreateUiObject(m_Scene, "Canvas", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 120});
    canvasObject.transform().LocalPosition = {0, 0, 5};
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    auto add = [&](glm::vec2 at, glm::vec2 size, glm::vec4 colour, std::shared_ptr<Sprite> sprite = nullptr) -> Image& {
        Image& image = CreateUiObject(m_Scene, "Part", &canvasObject.transform(), {0.5f, 0.5f}, at, size).AddComponent<Image>();
        image.Color = colour;
        image.SpritePtr = std::move(sprite);
        image.Type = image.SpritePtr ? ImageType::Sliced : ImageType::Simple;
        return image;
    };
    // A picture behind everything: stripes, so that a hole in it or in what covers it shows.
    PixelImage stripes{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)};
    for (std::size_t i = 0; i < stripes.Rgba.size(); i += 4) {
        stripes.Rgba[i] = static_cast<std::uint8_t>((i / 4) % 8 * 30);
        stripes.Rgba[i + 1] = static_cast<std::uint8_t>((i / 32) * 30);
    }
    Image& back = add({0, 0}, {200, 120}, glm::vec4(1.0f), Sprite::FromTexture(Texture2D::Create(stripes)));
    back.Type = ImageType::Simple;
    // Buttons as the toolkit makes them: a soft shadow, a rounded face, a ring for its edge;
    // the second one dimmed, so that its shadow shows through it.
    for (const auto& [x, alpha] : {std::pair{-50.0f, 1.0f}, std::pair{50.0f, 0.55f}}) {
        add({x, -4}, {84.0f + 16.0f, 50.0f + 16.0f}, {0, 0, 0, 0.45f}, Ui::RoundedRect(12.0f, 0.0f, 8.0f));
        add({x, 0}, {84, 50}, {0.15f, 0.2f, 0.4f, alpha}, Ui::RoundedRect(12.0f));
        add({x, 0}, {84, 50}, {0.8f, 0.65f, 0.3f, alpha}, Ui::RoundedRect(12.0f, 3.0f));
    }
    // A plain bar across both, and a see-through one.
    add({0, 40}, {180, 10}, {0.9f, 0.1f, 0.1f, 1.0f});
    add({0, -40}, {180, 10}, {0.1f, 0.9f, 0.1f, 0.5f});

    CountingGraphics counting(Graphics::Current());
    auto draw = [&](bool trim) {
        m_Camera->TargetTexture = RenderTexture::Create(200, 120);
        counting.Pixels = 0.0;
        counting.BeginPass(m_Camera->TargetTexture.get(), {0, 0, 200, 120});
        counting.Clear(m_Camera->BackgroundColor);
        if (trim) {
            canvas.Draw(counting, m_Camera->ViewProjection(), {0, 0, 200, 120});
        } else {
            // Each graphic drawn whole, one after another.
            canvas.ForEachGraphic([&](Graphic& g, const GraphicContext& context) { g.Draw(counting, m_Camera->ViewProjection(), context.Alpha); });
        }
        counting.EndPass();
        return counting.ReadPixels(m_Camera->TargetTexture.get());
    };
    const PixelImage out = draw(true);
    const double trimmed = counting.Pixels;
    const PixelImage expected = draw(false);
    const double all = counting.Pixels;

    int differing = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x) {
            differing += Near(PixelAt(out, x, y), PixelAt(expected, x, y), 1) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    // The picture under the first face, its shadow's middle and both rings' middles are left out.
    EXPECT_LT(trimmed, all * 0.8) << trimmed << " of " << all;
}

TEST_F(GlPixelTest, TheDisplayIsBlackWhereNoCameraPaintsIt)
{
    m_Camera->BackgroundColor = {1, 0, 0, 1};
    RenderScene(m_Scene);
    EXPECT_EQ(PixelAt(Graphics::Current().ReadPixels(nullptr), 10, 10), Red);
    // The camera now paints the right half only, and then nothing at all.
    m_Camera->Rect = ViewportRect{0.5f, 0.0f, 0.5f, 1.0f};
    RenderScene(m_Scene);
    PixelImage out = Graphics::Current().ReadPixels(nullptr);
    EXPECT_EQ(PixelAt(out, 10, 10), Black);
    EXPECT_EQ(PixelAt(out, WindowWidth - 10, 10), Red);
    m_Camera->Rect = ViewportRect{};
    m_Camera->ClearFlags = CameraClear::Nothing;
    RenderScene(m_Scene);
    EXPECT_EQ(PixelAt(Graphics::Current().ReadPixels(nullptr), WindowWidth - 10, 10), Black);
}

TEST_F(GlPixelTest, RenderTexturesArePooledBySizeAndStartClear)
{
    auto* gl = dynamic_cast<Gl::GlGraphics*>(&Graphics::Current());
    ASSERT_NE(gl, nullptr);
    const int before = gl->RenderTexturesAlive();
    Quad("Red", {-8, -8, 5}, {16, 16}).material().MainTexture = Solid(255, 0, 0);
    m_Camera->Orthographic = true;
    m_Camera->OrthographicSize = 8;
    m_Camera->TargetTexture = RenderTexture::Create(16, 16);
    m_Camera->Render();
    const RenderTexture* first = m_Camera->TargetTexture.get();
    EXPECT_EQ(gl->RenderTexturesAlive(), before + 1);

    const int pooled = gl->RenderTexturesPooled();
    m_Camera->TargetTexture.reset();
    EXPECT_EQ(gl->RenderTexturesAlive(), before);
    EXPECT_EQ(gl->RenderTexturesPooled(), pooled + 1);

    auto again = RenderTexture::Create(16, 16);
    EXPECT_EQ(gl->RenderTexturesPooled(), pooled);
    EXPECT_EQ(gl->RenderTexturesAlive(), before + 1);
    (void)first;
    const PixelImage fresh = Graphics::Current().ReadPixels(again.get());
    EXPECT_EQ(PixelAt(fresh, 8, 8), (Rgba{0, 0, 0, 0}));
}

// Cards are as tall as their texts: a long run makes textures of ever new sizes, and
// what is kept of them for reuse must stay within its budget, the newest kept.
TEST_F(GlPixelTest, SpareRenderTexturesOfManySizesStayWithinTheirBudget)
{
    auto* gl = dynamic_cast<Gl::GlGraphics*>(&Graphics::Current());
    ASSERT_NE(gl, nullptr);
    constexpr int Width = 512;
    const auto bytes = [](int height) { return std::size_t{Width} * static_cast<std::size_t>(height) * 4; };
    int height = 512;
    std::size_t given = 0;
    for (; given <= 2 * Gl::GlGraphics::SpareBytes; ++height) {
        RenderTexture::Create(Width, height).reset();
        given += bytes(height);
    }
    const int pooled = gl->RenderTexturesPooled();
    EXPECT_GT(pooled, 1);
    EXPECT_LE(static_cast<std::size_t>(pooled) * bytes(512), Gl::GlGraphics::SpareBytes);
    // The last size given back is reused; the first one was let go.
    auto newest = RenderTexture::Create(Width, height - 1);
    EXPECT_EQ(gl->RenderTexturesPooled(), pooled - 1);
    auto oldest = RenderTexture::Create(Width, 512);
    EXPECT_EQ(gl->RenderTexturesPooled(), pooled - 1);
}

TEST_F(GlPixelTest, ARenderTextureShownByARawImageCarriesItsPicture)
{
    // Film a blue quad into a texture, then show that texture on a canvas.
    GameObject& filmObject = m_Scene.CreateGameObject("Film");
    filmObject.transform().LocalPosition = {500, 0, 0};
    Camera& film = filmObject.AddComponent<Camera>();
    film.Orthographic = true;
    film.OrthographicSize = 8;
    film.CullingMask = 1u << 8;
    film.TargetTexture = RenderTexture::Create(16, 16);
    MeshRenderer& q = Quad("Subject", {500 - 8, -8, 5}, {16, 8});
    q.gameObject().SetLayer(8);
    q.material().MainTexture = Solid(0, 0, 255);
    film.Render();

    m_Camera->Orthographic = true;
    m_Camera->OrthographicSize = 16;
    m_Camera->CullingMask = 1u << 5;
    GameObject& canvasObject = CreateUiObject(m_Scene, "Canvas", nullptr, {0.5f, 0.5f}, {0, 0}, {32, 32});
    canvasObject.SetLayer(5);
    canvasObject.transform().LocalPosition = {0, 0, 5};
    canvasObject.AddComponent<Canvas>();
    CreateUiObject(m_Scene, "Raw", &canvasObject.transform(), {0.5f, 0.5f}, {0, 0}, {32, 32}).AddComponent<RawImage>().TexturePtr = film.TargetTexture;

    const PixelImage out = RenderInto(32, 32);
    EXPECT_EQ(PixelAt(out, 16, 28), Blue); // lower half: the quad
    EXPECT_EQ(PixelAt(out, 16, 4), Black); // upper half: the film's background
}

TEST_F(GlPixelTest, ASpriteIsItsPixelsOverPixelsPerUnitLargeAndTheLowestOrderGoesBehind)
{
    PixelImage picture{200, 100, std::vector<std::uint8_t>(200 * 100 * 4, 255)};
    GameObject& backdrop = m_Scene.CreateGameObject("Backdrop");
    backdrop.transform().LocalPosition = {0, 0, 2};
    SpriteRenderer& sprite = backdrop.AddComponent<SpriteRenderer>();
    sprite.SpritePtr = Sprite::FromTexture(Texture2D::Create(picture));
    sprite.Color = {1, 0, 0, 1};
    // Behind everything even though it is nearer than the quad.
    sprite.material().RenderQueue = 0;
    EXPECT_EQ(sprite.LocalBounds().Size, glm::vec3(2, 1, 0));
    backdrop.transform().LocalScale = {2, 2, 1};
    EXPECT_EQ(sprite.WorldBounds().Size, glm::vec3(4, 2, 0));
    Quad("Front", {-1, -1, 5}, {1, 2}).material().MainTexture = Solid(0, 0, 255);

    m_Camera->Orthographic = true;
    m_Camera->OrthographicSize = 1;
    const PixelImage out = RenderInto(40, 20);
    // The view spans x -2..2: the quad covers -1..0, the scaled sprite all of it.
    EXPECT_EQ(PixelAt(out, 15, 10), Blue);
    EXPECT_EQ(PixelAt(out, 5, 10), Red);
    EXPECT_EQ(PixelAt(out, 35, 1), Red);
}

TEST_F(GlPixelTest, PngPicturesDecodeIntoTexturesOfTheirSize)
{
    const auto texture = ImageLoader::Current().LoadImage("Shapes/Europe/Albania");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 294);
    EXPECT_EQ(texture->Height(), 648);
    EXPECT_EQ(ImageLoader::Current().Decode(std::vector<std::uint8_t>{1, 2, 3}), nullptr);
}

TEST(PngDecoder, PicturesWiderOrTallerThanTheLimitAreNotDecoded)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("tellar-wide-" + std::to_string(::getpid()) + ".png");
    Sdl::SdlPngCodec codec;
    for (const int width : {MaxPictureSide, MaxPictureSide + 1}) {
        const PixelImage wide{width, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 4, 200)};
        ASSERT_TRUE(codec.Write(file, wide));
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(Sdl::DecodeImage(bytes).Width, width <= MaxPictureSide ? width : 0) << width;
    }
    std::filesystem::remove(file);
}

} // namespace
