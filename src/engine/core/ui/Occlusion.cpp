/*
 * Draws graphics in order while cutting away rectangles that would not change the picture. A first
 * pass turns the solid parts of each graphic into pixel boxes, the covers. A second pass brings
 * the covers of later graphics back into the units of the graphic at hand and subtracts them,
 * along with its hollow parts, from its quads. What remains is drawn in up to two batches, one
 * blended and one marked opaque. A mesh that is not made of plain upright quads, or that would
 * fall into too many pieces, is submitted unchanged.
 */
#include "engine/core/ui/Occlusion.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Corvane::Engine::Occlusion {
namespace {

struct Box {
    float X0;
    float Y0;
    float X1;
    float Y1;
    // Written as a negation so that a box with a NaN edge counts as empty too.
    bool Empty() const { return !(X1 > X0 && Y1 > Y0); }
    // The comparisons are strict: boxes that merely share an edge do not meet, and Subtract then
    // keeps the first one whole.
    bool Meets(const Box& o) const { return o.X0 < X1 && o.X1 > X0 && o.Y0 < Y1 && o.Y1 > Y0; }
};

Box BoxOf(const RectF& r) { return {r.X, r.Y, r.X + r.Width, r.Y + r.Height}; }

// Canvas units to target pixels along each axis, for a graphic flat and square to the view.
struct Axes {
    glm::vec2 Scale;
    glm::vec2 Offset;
    Box ToPixels(const Box& b) const { return {b.X0 * Scale.x + Offset.x, b.Y0 * Scale.y + Offset.y, b.X1 * Scale.x + Offset.x, b.Y1 * Scale.y + Offset.y}; }
    // The division relies on FlatAxes, which hands out only scales above zero.
    Box ToLocal(const Box& b) const
    {
        return {(b.X0 - Offset.x) / Scale.x, (b.Y0 - Offset.y) / Scale.y, (b.X1 - Offset.x) / Scale.x, (b.Y1 - Offset.y) / Scale.y};
    }
};

std::optional<Axes> FlatAxes(const glm::mat4& m, const PixelRect& viewport)
{
    // No turn, shear or perspective in x and y (canvas vertices lie at z = 0).
    if (m[1][0] != 0.0f || m[0][1] != 0.0f || m[0][3] != 0.0f || m[1][3] != 0.0f || m[3][3] == 0.0f) {
        return std::nullopt;
    }
    // With the x and y terms of w at zero, every vertex at z = 0 has this same w, so the
    // perspective division becomes one constant factor.
    const float w = m[3][3];
    const glm::vec2 half(0.5f * static_cast<float>(viewport.Width), 0.5f * static_cast<float>(viewport.Height));
    // Maps clip space, -1 to 1, onto the viewport. With X 0, width 800, w 1, m[0][0] = 0.0025 and
    // m[3][0] = -1, the scale is 0.0025 * 400 = 1 pixel a unit and the offset is 0.
    Axes a{{m[0][0] / w * half.x, m[1][1] / w * half.y},
           {static_cast<float>(viewport.X) + (m[3][0] / w + 1.0f) * half.x, static_cast<float>(viewport.Y) + (m[3][1] / w + 1.0f) * half.y}};
    // A mirrored axis is refused as well, since it would swap the edges of a Box; the negated test
    // also turns away NaN.
    if (!(a.Scale.x > 0.0f) || !(a.Scale.y > 0.0f)) {
        return std::nullopt;
    }
    return a;
}

// Inside the depth range, so that the graphic is not clipped away.
bool WithinDepth(const glm::mat4& m, const Box& local)
{
    // Depth is linear over the rectangle because w is constant, so four corners within the range
    // mean that every point between them is too. This holds only for a matrix that FlatAxes
    // accepted.
    for (const glm::vec2 p : {glm::vec2(local.X0, local.Y0), glm::vec2(local.X1, local.Y0), glm::vec2(local.X0, local.Y1), glm::vec2(local.X1, local.Y1)}) {
        const float z = (m[0][2] * p.x + m[1][2] * p.y + m[3][2]) / m[3][3];
        if (!(z >= -1.0f && z <= 1.0f)) {
            return false;
        }
    }
    return true;
}

// `a` less `hole`: up to four boxes.
void Subtract(const Box& a, const Box& hole, std::vector<Box>& out)
{
    if (!a.Meets(hole)) {
        out.push_back(a);
        return;
    }
    // The two strips along y take the full width, and the sides take only the height shared with
    // the hole, so the pieces never overlap and no blended pixel is painted twice. A square from 0
    // to 10 less a hole from 4 to 6 gives two pieces of 10 by 4 and two of 4 by 2.
    if (hole.Y0 > a.Y0) {
        out.push_back({a.X0, a.Y0, a.X1, hole.Y0});
    }
    if (hole.Y1 < a.Y1) {
        out.push_back({a.X0, hole.Y1, a.X1, a.Y1});
    }
    const float y0 = std::max(a.Y0, hole.Y0);
    const float y1 = std::min(a.Y1, hole.Y1);
    if (hole.X0 > a.X0) {
        out.push_back({a.X0, y0, hole.X0, y1});
    }
    if (hole.X1 < a.X1) {
        out.push_back({hole.X1, y0, a.X1, y1});
    }
}

// One quad of a graphic as AddQuad lays it out: corners, texture corners, one colour.
struct Quad {
    Box At;
    Box Uv;
    glm::vec4 Color;
};

// Accepts a mesh only if every quad fits. After a false result `quads` may still hold those read
// before the mismatch, so the caller has to check the result before using them.
bool ReadQuads(const GraphicDraw& d, std::vector<Quad>& quads)
{
    // Six indices for every four vertices: 8 vertices need 12 indices. An empty mesh passes and
    // yields no quads.
    if (d.Vertices.size() % 4 != 0 || d.Indices.size() != d.Vertices.size() / 4 * 6) {
        return false;
    }
    for (std::size_t q = 0; q < d.Vertices.size() / 4; ++q) {
        const auto base = static_cast<std::uint32_t>(q * 4);
        const std::uint32_t* idx = &d.Indices[q * 6];
        const std::uint32_t expected[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        if (!std::equal(idx, idx + 6, expected)) {
            return false;
        }
        const Vertex* v = &d.Vertices[base];
        // Vertices 0 and 1 form the left edge, 2 and 3 the right one, with 0 and 3 at the lower y.
        // Texture coordinates must follow the same edges and the colour must be uniform, because
        // AddPiece interpolates each axis by itself and copies a single colour.
        const bool square = v[0].Position.x == v[1].Position.x && v[2].Position.x == v[3].Position.x && v[0].Position.y == v[3].Position.y
                            && v[1].Position.y == v[2].Position.y && v[0].Uv.x == v[1].Uv.x && v[2].Uv.x == v[3].Uv.x && v[0].Uv.y == v[3].Uv.y
                            && v[1].Uv.y == v[2].Uv.y && v[0].Color == v[1].Color && v[0].Color == v[2].Color && v[0].Color == v[3].Color;
        const bool flat = v[0].Position.z == 0.0f && v[1].Position.z == 0.0f && v[2].Position.z == 0.0f && v[3].Position.z == 0.0f;
        if (!square || !flat || !(v[2].Position.x > v[0].Position.x) || !(v[2].Position.y > v[0].Position.y)) {
            return false;
        }
        quads.push_back({{v[0].Position.x, v[0].Position.y, v[2].Position.x, v[2].Position.y}, {v[0].Uv.x, v[0].Uv.y, v[2].Uv.x, v[2].Uv.y}, v[0].Color});
    }
    return true;
}

// The part `piece` of the quad, its texture coordinates following its corners.
void AddPiece(const Quad& q, const Box& piece, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices)
{
    auto lerp = [](float p, float p0, float p1, float t0, float t1) {
        // Edges that were not cut return their texture coordinate exactly, free of rounding. A cut
        // at 25 in a quad from 0 to 100 with u from 0.2 to 0.6 gives 0.2 + 0.25 * 0.4 = 0.3.
        if (p == p0) {
            return t0;
        }
        if (p == p1) {
            return t1;
        }
        return t0 + (p - p0) / (p1 - p0) * (t1 - t0);
    };
    const float u0 = lerp(piece.X0, q.At.X0, q.At.X1, q.Uv.X0, q.Uv.X1);
    const float u1 = lerp(piece.X1, q.At.X0, q.At.X1, q.Uv.X0, q.Uv.X1);
    const float v0 = lerp(piece.Y0, q.At.Y0, q.At.Y1, q.Uv.Y0, q.Uv.Y1);
    const float v1 = lerp(piece.Y1, q.At.Y0, q.At.Y1, q.Uv.Y0, q.Uv.Y1);
    // Taken before the vertices are added, so the indices point at this piece's own corners: the
    // second piece uses 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{piece.X0, piece.Y0, 0.0f}, {u0, v0}, q.Color});
    vertices.push_back({{piece.X0, piece.Y1, 0.0f}, {u0, v1}, q.Color});
    vertices.push_back({{piece.X1, piece.Y1, 0.0f}, {u1, v1}, q.Color});
    vertices.push_back({{piece.X1, piece.Y0, 0.0f}, {u1, v0}, q.Color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices.push_back(base + i);
    }
}

// More pieces than this and the graphic is drawn whole: trimming would cost more than it saves.
constexpr std::size_t MostPieces = 256;
// Covers shrink by this much, so that rounding never lets a pixel fall between two graphics.
constexpr float Margin = 1.0f / 64.0f;

} // namespace

void DrawVisible(Graphics& graphics, std::span<const GraphicDraw> draws, const PixelRect& viewport)
{
    std::vector<std::optional<Axes>> axes(draws.size());
    // The pixels each graphic paints opaque, and where the covers of each graphic start.
    std::vector<Box> covers;
    // The extra entry marks the end, so the covers from firstCover[i + 1] on are those of graphics
    // drawn after i, and the last graphic finds none.
    std::vector<std::size_t> firstCover(draws.size() + 1, 0);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const GraphicDraw& d = draws[i];
        // Set before the early continue, so a graphic without covers still has a valid start.
        firstCover[i] = covers.size();
        axes[i] = FlatAxes(d.State.Mvp, viewport);
        if (!axes[i]) {
            continue;
        }
        for (const RectF& solid : d.Solid) {
            const Box local = BoxOf(solid);
            // A part that depth clipping may remove paints nothing there, so it must not hide what
            // lies beneath.
            if (!WithinDepth(d.State.Mvp, local)) {
                continue;
            }
            Box px = axes[i]->ToPixels(local);
            // A solid part paints only inside its scissor, so only that much of it can hide
            // anything.
            const PixelRect clip = d.State.Scissor.value_or(viewport);
            px = {std::max(px.X0, static_cast<float>(clip.X)) + Margin, std::max(px.Y0, static_cast<float>(clip.Y)) + Margin,
                  std::min(px.X1, static_cast<float>(clip.X + clip.Width)) - Margin, std::min(px.Y1, static_cast<float>(clip.Y + clip.Height)) - Margin};
            // The margin on both sides can use up a very thin part, which then hides nothing.
            if (!px.Empty()) {
                covers.push_back(px);
            }
        }
    }
    firstCover[draws.size()] = covers.size();

    std::vector<Quad> quads;
    std::vector<Box> holes;
    std::vector<Box> pieces;
    std::vector<Box> next;
    std::vector<Vertex> blended;
    std::vector<std::uint32_t> blendedIndices;
    std::vector<Vertex> opaque;
    std::vector<std::uint32_t> opaqueIndices;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const GraphicDraw& d = draws[i];
        quads.clear();
        holes.clear();
        const bool quadsRead = ReadQuads(d, quads);
        // Starts inside out so that the first quad sets all four edges; without quads no cover
        // meets it.
        Box bounds{1e30f, 1e30f, -1e30f, -1e30f};
        for (const Quad& q : quads) {
            bounds = {std::min(bounds.X0, q.At.X0), std::min(bounds.Y0, q.At.Y0), std::max(bounds.X1, q.At.X1), std::max(bounds.Y1, q.At.Y1)};
        }
        // Hollow parts are already in the graphic's own units, so they are cut even when the
        // graphic has no axes.
        for (const RectF& h : d.Hollow) {
            holes.push_back(BoxOf(h));
        }
        if (quadsRead && axes[i]) {
            for (std::size_t c = firstCover[i + 1]; c < covers.size(); ++c) {
                const Box local = axes[i]->ToLocal(covers[c]);
                // Covers that miss the graphic are dropped here. With no holes and no solid parts
                // left to consider, the original mesh is drawn as it came.
                if (local.Meets(bounds)) {
                    holes.push_back(local);
                }
            }
        }
        if (!quadsRead || (holes.empty() && d.Solid.empty())) {
            graphics.Draw(d.Vertices, d.Indices, d.State);
            continue;
        }
        blended.clear();
        blendedIndices.clear();
        opaque.clear();
        opaqueIndices.clear();
        bool whole = false;
        for (const Quad& q : quads) {
            // Each hole is cut from all the pieces the holes before it left over, so overlapping
            // holes need no special care.
            pieces.assign(1, q.At);
            for (const Box& hole : holes) {
                next.clear();
                for (const Box& p : pieces) {
                    Subtract(p, hole, next);
                }
                pieces.swap(next);
            }
            // Inside its own solid parts a graphic needs no blending.
            for (const RectF& s : d.Solid) {
                const Box solid = BoxOf(s);
                next.clear();
                for (const Box& p : pieces) {
                    const Box inside{std::max(p.X0, solid.X0), std::max(p.Y0, solid.Y0), std::min(p.X1, solid.X1), std::min(p.Y1, solid.Y1)};
                    if (!inside.Empty()) {
                        AddPiece(q, inside, opaque, opaqueIndices);
                    }
                    // The part just added to the opaque batch is removed from the pieces, so a
                    // second solid part overlapping the first does not add it again.
                    Subtract(p, solid, next);
                }
                pieces.swap(next);
            }
            for (const Box& p : pieces) {
                if (!p.Empty()) {
                    AddPiece(q, p, blended, blendedIndices);
                }
            }
            // A piece has four vertices, so the limit is 1024 over both batches. It is tested
            // after each quad, and a single quad may overshoot it first.
            if (blended.size() + opaque.size() > MostPieces * 4) {
                whole = true;
                break;
            }
        }
        // Neither batch has been submitted yet, so the graphic is not drawn twice.
        if (whole) {
            graphics.Draw(d.Vertices, d.Indices, d.State);
            continue;
        }
        // A graphic that is fully hidden leaves both batches empty and costs no draw call.
        if (!blended.empty()) {
            graphics.Draw(blended, blendedIndices, d.State);
        }
        if (!opaque.empty()) {
            DrawState state = d.State;
            state.OpaqueTexels = true;
            graphics.Draw(opaque, opaqueIndices, state);
        }
    }
}

} // namespace Corvane::Engine::Occlusion
