#include "engine/gl/GlGraphics.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Corvane::Engine::Gl {
namespace {
const char* const VertexSource = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_Mvp;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_Mvp * vec4(a_Position, 1.0);
}
)";

const char* const FragmentHeader = R"(#version 300 es
precision mediump float;
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
uniform vec4 u_Tint;
out vec4 o_Color;
void main() {
)";

// One body per ShaderKind, in the enum's order, then one for every kind without a
// texture: sampling plain white changes nothing but costs as much as a picture.
constexpr std::size_t ProgramCount = 5;
constexpr std::size_t ColourOnly = 4;
const std::array<const char*, ProgramCount> FragmentBodies = {
    "    o_Color = texture(u_Texture, v_Uv) * u_Tint;\n}\n",
    "    o_Color = texture(u_Texture, v_Uv) * v_Color * u_Tint;\n}\n",
    "    o_Color = texture(u_Texture, v_Uv) * v_Color * u_Tint;\n}\n",
    "    o_Color = vec4(v_Color.rgb, v_Color.a * texture(u_Texture, v_Uv).a) * u_Tint;\n}\n",
    "    o_Color = v_Color * u_Tint;\n}\n",
};

GLuint Compile(GLenum kind, const std::string& source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

std::vector<std::uint8_t> FlipRows(const std::uint8_t* rows, int width, int height)
{
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> out(stride * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(&out[static_cast<std::size_t>(height - 1 - y) * stride], rows + static_cast<std::size_t>(y) * stride, stride);
    }
    return out;
}

void SetSampling()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

struct Target {
    GLuint Texture = 0;
    GLuint Framebuffer = 0;
    int Width = 0;
    int Height = 0;
};
} // namespace

namespace {
constexpr std::size_t SparePerSize = 2;
} // namespace

struct GlGraphics::State {
    bool ContextAlive = true;
    std::array<GLuint, ProgramCount> Programs{};
    std::array<GLint, ProgramCount> MvpLocation{};
    std::array<GLint, ProgramCount> TintLocation{};
    GLuint Vao = 0;
    GLuint Vbo = 0;
    GLuint Ibo = 0;
    GLuint White = 0;
    glm::ivec2 Display{1, 1};
    // The running pass's viewport and the scissor last given to GL.
    PixelRect Viewport;
    PixelRect Scissor;
    // GL state as last set, so that a draw changes only what differs.
    GLuint Program = 0;
    GLuint BoundTexture = 0;
    int Cull = -1;
    int Blend = -1;
    std::array<glm::vec4, ProgramCount> Tint{};
    // Scratch room for the vertices of plain-colour draws.
    std::vector<Vertex> Plain;
    // The render texture the running pass draws into, or nullptr for the display.
    class GlRenderTexture* PassTarget = nullptr;
    int Alive = 0;
    // Spare targets, the one given back longest ago first; a few of each size are kept,
    // within SpareBytes together.
    std::vector<Target> Pool;
    std::size_t PooledBytes = 0;
    int Pooled = 0;

    // Keeps a target given back, unless its size has spares enough; then frees the
    // oldest spares until all of them fit the budget.
    void GiveBack(const Target& t)
    {
        const auto sameSize = std::count_if(Pool.begin(), Pool.end(), [&](const Target& p) { return p.Width == t.Width && p.Height == t.Height; });
        if (static_cast<std::size_t>(sameSize) >= SparePerSize) {
            Free(t);
            return;
        }
        Pool.push_back(t);
        PooledBytes += Bytes(t);
        while (PooledBytes > GlGraphics::SpareBytes) {
            Free(Pool.front());
            PooledBytes -= Bytes(Pool.front());
            Pool.erase(Pool.begin());
        }
        Pooled = static_cast<int>(Pool.size());
    }

    // The newest spare of that size, taken out of the pool.
    std::optional<Target> TakeSpare(int width, int height)
    {
        const auto it = std::find_if(Pool.rbegin(), Pool.rend(), [&](const Target& p) { return p.Width == width && p.Height == height; });
        if (it == Pool.rend()) {
            return std::nullopt;
        }
        const Target t = *it;
        Pool.erase(std::next(it).base());
        PooledBytes -= Bytes(t);
        Pooled = static_cast<int>(Pool.size());
        return t;
    }

    static std::size_t Bytes(const Target& t) { return static_cast<std::size_t>(t.Width) * static_cast<std::size_t>(t.Height) * 4; }

    void Free(const Target& t)
    {
        glDeleteFramebuffers(1, &t.Framebuffer);
        glDeleteTextures(1, &t.Texture);
        if (BoundTexture == t.Texture) {
            BoundTexture = 0;
        }
    }
};

namespace {

class GlTexture2D : public Texture2D {
public:
    GlTexture2D(std::shared_ptr<GlGraphics::State> state, GLuint id, int w, int h, bool opaque)
        : m_State(std::move(state)), m_Id(id), m_W(w), m_H(h), m_Opaque(opaque)
    {
    }
    ~GlTexture2D() override
    {
        if (m_State->ContextAlive) {
            glDeleteTextures(1, &m_Id);
            if (m_State->BoundTexture == m_Id) {
                m_State->BoundTexture = 0;
            }
        }
    }
    int Width() const override { return m_W; }
    int Height() const override { return m_H; }
    GLuint Id() const { return m_Id; }
    bool Opaque() const { return m_Opaque; }

private:
    std::shared_ptr<GlGraphics::State> m_State;
    GLuint m_Id;
    int m_W;
    int m_H;
    bool m_Opaque;
};

} // namespace

class GlRenderTexture : public RenderTexture {
public:
    GlRenderTexture(std::shared_ptr<GlGraphics::State> state, Target target) : m_State(std::move(state)), m_Target(target) { ++m_State->Alive; }
    ~GlRenderTexture() override
    {
        --m_State->Alive;
        if (!m_State->ContextAlive) {
            return;
        }
        m_State->GiveBack(m_Target);
    }
    int Width() const override { return m_Target.Width; }
    int Height() const override { return m_Target.Height; }
    const Target& target() const { return m_Target; }
    // Every pixel's alpha is 1: it was last cleared whole with an opaque colour.
    // Blending keeps that (alpha adds up towards 1), so any later drawing does too.
    bool Opaque() const { return m_Opaque; }
    void SetOpaque(bool opaque) { m_Opaque = opaque; }

private:
    std::shared_ptr<GlGraphics::State> m_State;
    Target m_Target;
    bool m_Opaque = false;
};

namespace {
struct Sampled {
    GLuint Id;
    bool Opaque;
};

Sampled TextureOf(const Texture* texture, GLuint white)
{
    if (const auto* t = dynamic_cast<const GlTexture2D*>(texture)) {
        return {t->Id(), t->Opaque()};
    }
    if (const auto* r = dynamic_cast<const GlRenderTexture*>(texture)) {
        return {r->target().Texture, r->Opaque()};
    }
    return {white, true};
}

bool AllOpaque(const PixelImage& image)
{
    for (std::size_t i = 3; i < image.Rgba.size(); i += 4) {
        if (image.Rgba[i] != 255) {
            return false;
        }
    }
    return true;
}
} // namespace

GlGraphics::GlGraphics() : m_State(std::make_shared<State>())
{
    State& s = *m_State;
    const GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource);
    for (std::size_t i = 0; i < FragmentBodies.size(); ++i) {
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, std::string(FragmentHeader) + FragmentBodies[i]);
        const GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        glDeleteShader(fs);
        if (!ok) {
            throw std::runtime_error("shader program does not link");
        }
        s.Programs[i] = program;
        s.MvpLocation[i] = glGetUniformLocation(program, "u_Mvp");
        s.TintLocation[i] = glGetUniformLocation(program, "u_Tint");
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "u_Texture"), 0);
    }
    glDeleteShader(vs);

    glGenVertexArrays(1, &s.Vao);
    glBindVertexArray(s.Vao);
    glGenBuffers(1, &s.Vbo);
    glGenBuffers(1, &s.Ibo);
    glBindBuffer(GL_ARRAY_BUFFER, s.Vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.Ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, Position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, Uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, Color)));

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.White);
    glBindTexture(GL_TEXTURE_2D, s.White);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    SetSampling();

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Colour blends by alpha; the target's alpha accumulates coverage, so a render
    // texture drawn later composes like the picture it holds.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

GlGraphics::~GlGraphics()
{
    State& s = *m_State;
    for (const Target& t : s.Pool) {
        s.Free(t);
    }
    s.Pool.clear();
    for (GLuint p : s.Programs) {
        glDeleteProgram(p);
    }
    glDeleteBuffers(1, &s.Vbo);
    glDeleteBuffers(1, &s.Ibo);
    glDeleteVertexArrays(1, &s.Vao);
    glDeleteTextures(1, &s.White);
    // Textures still held elsewhere must not touch a context that is going away.
    s.ContextAlive = false;
}

std::shared_ptr<Texture2D> GlGraphics::CreateTexture(const PixelImage& image)
{
    if (image.Empty() || image.Rgba.size() < static_cast<std::size_t>(image.Width) * image.Height * 4) {
        return nullptr;
    }
    // GL's first row is v = 0, the picture's bottom.
    const auto rows = FlipRows(image.Rgba.data(), image.Width, image.Height);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    SetSampling();
    m_State->BoundTexture = id;
    return std::make_shared<GlTexture2D>(m_State, id, image.Width, image.Height, AllOpaque(image));
}

std::shared_ptr<RenderTexture> GlGraphics::CreateRenderTexture(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    State& s = *m_State;
    Target t;
    if (const auto spare = s.TakeSpare(width, height)) {
        t = *spare;
    } else {
        t.Width = width;
        t.Height = height;
        glGenTextures(1, &t.Texture);
        glBindTexture(GL_TEXTURE_2D, t.Texture);
        s.BoundTexture = t.Texture;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SetSampling();
        glGenFramebuffers(1, &t.Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Texture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("A render texture of " + std::to_string(width) + " x " + std::to_string(height) + " is not usable");
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // A reused texture starts clear, like a new one.
    glBindFramebuffer(GL_FRAMEBUFFER, t.Framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return std::make_shared<GlRenderTexture>(m_State, t);
}

int GlGraphics::RenderTexturesAlive() const { return m_State->Alive; }

int GlGraphics::RenderTexturesPooled() const { return m_State->Pooled; }

void GlGraphics::BeginPass(RenderTexture* target, PixelRect viewport)
{
    auto* rt = dynamic_cast<GlRenderTexture*>(target);
    glBindFramebuffer(GL_FRAMEBUFFER, rt != nullptr ? rt->target().Framebuffer : 0);
    glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    glScissor(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    glEnable(GL_SCISSOR_TEST);
    m_State->Viewport = viewport;
    m_State->Scissor = viewport;
    m_State->PassTarget = rt;
}

void GlGraphics::Clear(const glm::vec4& color)
{
    State& s = *m_State;
    if (s.Scissor != s.Viewport) {
        glScissor(s.Viewport.X, s.Viewport.Y, s.Viewport.Width, s.Viewport.Height);
        s.Scissor = s.Viewport;
    }
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (GlRenderTexture* rt = s.PassTarget) {
        const PixelRect& v = s.Viewport;
        const bool whole = v.X <= 0 && v.Y <= 0 && v.X + v.Width >= rt->Width() && v.Y + v.Height >= rt->Height();
        if (color.a < 1.0f) {
            rt->SetOpaque(false);
        } else if (whole) {
            rt->SetOpaque(true);
        }
    }
}

void GlGraphics::Draw(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const DrawState& state)
{
    if (vertices.empty() || indices.empty()) {
        return;
    }
    State& s = *m_State;
    PixelRect scissor = s.Viewport;
    if (state.Scissor) {
        const PixelRect& c = *state.Scissor;
        const int x0 = std::max(c.X, s.Viewport.X);
        const int y0 = std::max(c.Y, s.Viewport.Y);
        const int x1 = std::min(c.X + c.Width, s.Viewport.X + s.Viewport.Width);
        const int y1 = std::min(c.Y + c.Height, s.Viewport.Y + s.Viewport.Height);
        if (x1 <= x0 || y1 <= y0) {
            return;
        }
        scissor = PixelRect{x0, y0, x1 - x0, y1 - y0};
    }
    if (scissor != s.Scissor) {
        glScissor(scissor.X, scissor.Y, scissor.Width, scissor.Height);
        s.Scissor = scissor;
    }
    const Sampled texture = TextureOf(state.MainTexture, s.White);
    const bool textured = texture.Id != s.White;
    // Without a texture the tint goes into the vertex colours.
    const std::size_t kind = textured ? static_cast<std::size_t>(state.Shader) : ColourOnly;
    const glm::vec4 tint = textured ? state.Tint : glm::vec4(1.0f);
    if (s.Program != s.Programs[kind]) {
        s.Program = s.Programs[kind];
        glUseProgram(s.Program);
    }
    glUniformMatrix4fv(s.MvpLocation[kind], 1, GL_FALSE, &state.Mvp[0][0]);
    if (s.Tint[kind] != tint) {
        s.Tint[kind] = tint;
        glUniform4f(s.TintLocation[kind], tint.r, tint.g, tint.b, tint.a);
    }
    if (texture.Id != s.White && s.BoundTexture != texture.Id) {
        s.BoundTexture = texture.Id;
        glBindTexture(GL_TEXTURE_2D, texture.Id);
    }
    if (s.Cull != static_cast<int>(state.CullBack)) {
        s.Cull = static_cast<int>(state.CullBack);
        if (state.CullBack) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    // Every shader multiplies texture, vertex colour and tint: when all three are
    // opaque, blending would give the same pixels, and skipping it is much cheaper.
    bool opaque = (texture.Opaque || state.OpaqueTexels) && state.Tint.a >= 1.0f;
    for (std::size_t i = 0; opaque && i < vertices.size(); ++i) {
        opaque = vertices[i].Color.a >= 1.0f;
    }
    if (s.Blend != static_cast<int>(!opaque)) {
        s.Blend = static_cast<int>(!opaque);
        if (opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
        }
    }
    if (!textured) {
        // The software renderer takes a fast 8-bit path for plain colours, which rounds
        // differently from the textured one: hand it colours that are already whole
        // steps of 1/255, rounded in single precision as a texel's product is, so a
        // plain colour looks the same with or without a white texture.
        s.Plain.assign(vertices.begin(), vertices.end());
        for (Vertex& v : s.Plain) {
            const glm::vec4 c = state.Shader == ShaderKind::UnlitTexture ? state.Tint : v.Color * state.Tint;
            for (int i = 0; i < 4; ++i) {
                v.Color[i] = std::floor(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f) / 255.0f;
            }
        }
        vertices = s.Plain;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

void GlGraphics::EndPass()
{
    m_State->PassTarget = nullptr;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

PixelImage GlGraphics::ReadPixels(RenderTexture* target)
{
    const auto* rt = dynamic_cast<GlRenderTexture*>(target);
    const int w = rt != nullptr ? rt->Width() : m_State->Display.x;
    const int h = rt != nullptr ? rt->Height() : m_State->Display.y;
    glBindFramebuffer(GL_FRAMEBUFFER, rt != nullptr ? rt->target().Framebuffer : 0);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    PixelImage image;
    image.Width = w;
    image.Height = h;
    image.Rgba = FlipRows(rows.data(), w, h);
    return image;
}

glm::ivec2 GlGraphics::DisplaySize() const { return m_State->Display; }

void GlGraphics::SetDisplaySize(glm::ivec2 size) { m_State->Display = size; }

} // namespace Corvane::Engine::Gl
