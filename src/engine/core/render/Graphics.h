#pragma once
#include "engine/core/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Engine {

// RGBA pixels, 8 bits a channel, top row first (as in a PNG file).
struct PixelImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;

    const std::uint8_t* At(int x, int y) const { return &Rgba[(static_cast<std::size_t>(y) * Width + x) * 4]; }
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

// How a vertex stream is coloured. Every kind multiplies by the material colour.
enum class ShaderKind {
    UnlitTexture,  // "Unlit/Texture": texture only
    VertexColored, // "Custom/VertexColored": texture x vertex colour
    UiDefault,     // "UI/Default": texture x vertex colour, straight alpha
    UiText,        // "UI/Text": the texture's alpha only, coloured by the vertex colour
};

// A shader by name. Unknown names are not found, so a typo shows up as an error.
class Shader {
public:
    static const Shader* Find(std::string_view name);
    const std::string& Name() const { return m_Name; }
    ShaderKind Kind() const { return m_Kind; }

    Shader(std::string name, ShaderKind kind) : m_Name(std::move(name)), m_Kind(kind) {}

private:
    std::string m_Name;
    ShaderKind m_Kind;
};

struct Vertex {
    glm::vec3 Position;
    glm::vec2 Uv;
    glm::vec4 Color;
};

// A rectangle of target pixels, origin at the bottom left.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct DrawState {
    ShaderKind Shader = ShaderKind::UnlitTexture;
    // nullptr draws with plain white.
    const Texture* MainTexture = nullptr;
    glm::mat4 Mvp = glm::mat4(1.0f);
    glm::vec4 Tint = glm::vec4(1.0f);
    // Triangles wound clockwise on screen face the camera; the others are dropped.
    bool CullBack = false;
    // Only these pixels of the pass are drawn; unset: the whole viewport.
    std::optional<PixelRect> Scissor;
    // Every texel the draw samples is opaque, whatever the rest of the texture holds.
    bool OpaqueTexels = false;
};

// The render back end: GL for the game, null for logic tests. Passes have no
// depth buffer: cameras sort what they draw, back to front.
class Graphics {
public:
    virtual ~Graphics() = default;

    // Pixels top row first; the texture's v = 0 is the picture's bottom row.
    virtual std::shared_ptr<Texture2D> CreateTexture(const PixelImage& image) = 0;
    // Pooled by size: a texture returns to the pool when its last holder drops it.
    virtual std::shared_ptr<RenderTexture> CreateRenderTexture(int width, int height) = 0;
    virtual int RenderTexturesAlive() const = 0;

    // target nullptr: the display.
    virtual void BeginPass(RenderTexture* target, PixelRect viewport) = 0;
    virtual void Clear(const glm::vec4& color) = 0;
    virtual void Draw(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const DrawState& state) = 0;
    virtual void EndPass() = 0;

    // The target's pixels, top row first; empty where the back end draws nothing.
    virtual PixelImage ReadPixels(RenderTexture* target) = 0;
    virtual glm::ivec2 DisplaySize() const = 0;
    virtual void SetDisplaySize(glm::ivec2 size) = 0;

    static Graphics& Current();
    // nullptr installs the null back end.
    static void SetCurrent(std::shared_ptr<Graphics> graphics);
};

// Writes and reads PNG files; the back end installs the real codec.
class PngCodec {
public:
    virtual ~PngCodec() = default;
    virtual bool Write(const std::filesystem::path& file, const PixelImage& image) = 0;
    virtual PixelImage Read(std::span<const std::uint8_t> bytes) = 0;

    // nullptr while no back end installed one.
    static PngCodec* Current();
    static void SetCurrent(std::shared_ptr<PngCodec> codec);
};

} // namespace Corvane::Engine
