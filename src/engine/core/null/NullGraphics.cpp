#include "engine/core/null/NullGraphics.h"

namespace Corvane::Engine {
namespace {
class NullTexture2D : public Texture2D {
public:
    NullTexture2D(int w, int h) : m_W(w), m_H(h) {}
    int Width() const override { return m_W; }
    int Height() const override { return m_H; }

private:
    int m_W;
    int m_H;
};

class NullRenderTexture : public RenderTexture {
public:
    NullRenderTexture(int w, int h, std::shared_ptr<int> alive) : m_W(w), m_H(h), m_Alive(std::move(alive)) { ++*m_Alive; }
    ~NullRenderTexture() override { --*m_Alive; }
    int Width() const override { return m_W; }
    int Height() const override { return m_H; }

private:
    int m_W;
    int m_H;
    std::shared_ptr<int> m_Alive;
};
} // namespace

std::shared_ptr<Texture2D> NullGraphics::CreateTexture(const PixelImage& image) { return std::make_shared<NullTexture2D>(image.Width, image.Height); }

std::shared_ptr<RenderTexture> NullGraphics::CreateRenderTexture(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    return std::make_shared<NullRenderTexture>(width, height, m_Alive);
}

} // namespace Corvane::Engine
