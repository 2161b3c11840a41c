#pragma once
#include "engine/core/render/Graphics.h"

#include <cstddef>
#include <memory>

namespace Corvane::Engine::Gl {

// Draws with the GL ES 3.0 context current on this thread. Build it after the
// context exists; textures it made keep working until it is destroyed.
class GlGraphics : public Graphics {
public:
    GlGraphics();
    ~GlGraphics() override;

    std::shared_ptr<Texture2D> CreateTexture(const PixelImage& image) override;
    std::shared_ptr<RenderTexture> CreateRenderTexture(int width, int height) override;
    int RenderTexturesAlive() const override;
    // Spare render textures kept for reuse.
    int RenderTexturesPooled() const;
    // The most pixel memory the spares may hold together: pictures of ever new sizes
    // (cards as tall as their texts) push out the spares given back longest ago. A card's
    // height seldom comes again, so room for about one card is kept, not a whole game's.
    static constexpr std::size_t SpareBytes = std::size_t{8} << 20;

    void BeginPass(RenderTexture* target, PixelRect viewport) override;
    void Clear(const glm::vec4& color) override;
    void Draw(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const DrawState& state) override;
    void EndPass() override;
    PixelImage ReadPixels(RenderTexture* target) override;
    glm::ivec2 DisplaySize() const override;
    void SetDisplaySize(glm::ivec2 size) override;

    struct State;

private:
    std::shared_ptr<State> m_State;
};

} // namespace Corvane::Engine::Gl
