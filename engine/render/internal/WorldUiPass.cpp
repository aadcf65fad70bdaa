/*
 * Draws world-space canvases in few draw calls. Draw rejects an inconsistent list, then Batch
 * culls and sorts the canvases and copies their indices into indices_ in draw order, cut into runs
 * that can share a texture. Draw uploads the vertices unchanged with the reordered indices and
 * issues one call per run. The font atlas sits on unit 0 and a run's sprite or render texture on
 * unit 1, both obtained through the UiPass and the external source. Runs point into the caller's
 * list, so they are valid only during that Draw call.
 */
#include "engine/render/internal/WorldUiPass.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/internal/Shaders.h"
#include "engine/render/internal/UiPass.h"
#include "engine/ui/UiDrawList.h"

namespace engine::render::detail {
namespace {

// A White command is content with whatever its run binds, so it can join any run of the same depth
// mode.
bool OwnTexture(const ui::UiWorldCommand& cmd) { return cmd.texture != ui::UiTexture::White; }

// Whether everything in the list points inside it; a bad list is skipped whole.
bool Consistent(const ui::UiWorldDrawList& w) {
    const auto vertexCount = static_cast<uint32_t>(w.vertices.size());
    if (std::any_of(w.indices.begin(), w.indices.end(), [vertexCount](uint32_t i) { return i >= vertexCount; }))
        return false;
    const auto indexCount = static_cast<uint32_t>(w.indices.size());
    // Comparing against the remainder avoids wrapping: first 0xFFFFFFF0 plus count 0x20 would wrap
    // to 0x10 in 32 bits and look valid. A first equal to the total passes only with a count of 0.
    if (std::any_of(w.commands.begin(), w.commands.end(), [indexCount](const ui::UiWorldCommand& c) {
            return c.firstIndex > indexCount || c.indexCount > indexCount - c.firstIndex;
        }))
        return false;
    const auto commandCount = static_cast<uint32_t>(w.commands.size());
    return std::none_of(w.canvases.begin(), w.canvases.end(), [commandCount](const ui::UiWorldCanvasDraw& c) {
        return c.firstCommand > commandCount || c.commandCount > commandCount - c.firstCommand;
    });
}

}  // namespace

WorldUiPass::~WorldUiPass() {
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) gl::DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl::DeleteBuffers(1, &indexBuffer_);
}

bool WorldUiPass::Init(bool gles) {
    if (!program_.Build("world ui", shaders::kWorldUiVertex, shaders::kWorldUiFragment, gles)) return false;
    viewProjection_ = program_.Uniform("u_viewProjection");
    right_ = program_.Uniform("u_right");
    up_ = program_.Uniform("u_up");
    forward_ = program_.Uniform("u_forward");
    font_ = program_.Uniform("u_font");
    texture_ = program_.Uniform("u_texture");

    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vertexBuffer_);
    gl::GenBuffers(1, &indexBuffer_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    using V = ui::UiWorldVertex;
    auto attribute = [](GLuint index, GLint size, size_t offset) {
        gl::EnableVertexAttribArray(index);
        gl::VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(V, anchor));
    attribute(1, 3, offsetof(V, offset));
    attribute(2, 2, offsetof(V, uv));
    attribute(3, 4, offsetof(V, color));
    // Two floats are read starting at kind, so billboard has to stay directly after it in the
    // vertex.
    attribute(4, 2, offsetof(V, kind));  // kind and billboard, side by side
    gl::BindVertexArray(0);
    return true;
}

// Relies on Consistent having passed, as the command and index ranges are used here without
// further checks.
void WorldUiPass::Batch(const ui::UiDrawList& list, const WorldUiView& view) {
    const ui::UiWorldDrawList& w = list.world;
    order_.clear();
    for (uint32_t i = 0; i < w.canvases.size(); ++i) {
        const ui::UiWorldCanvasDraw& c = w.canvases[i];
        // The range test must come before the shift, which is undefined for negative amounts or 32
        // and above. Layer 3 with mask 0x8 gives (0x8 >> 3) & 1 = 1 and is kept.
        if (c.layer < 0 || c.layer > 31 || ((view.cullingMask >> c.layer) & 1u) == 0) continue;
        glm::vec3 d = c.position - view.position;
        // The squared distance sorts the same way as the distance and saves a square root.
        order_.push_back({i, glm::dot(d, d)});
    }
    // Sort order outranks distance: within one depth mode, a canvas of order 0 at 5 units is drawn
    // before one of order 1 at 50 units. The last tie-break on the list index keeps equal canvases
    // from swapping between frames, since std::sort is not stable.
    std::sort(order_.begin(), order_.end(), [&](const Entry& a, const Entry& b) {
        const ui::UiWorldCanvasDraw& ca = w.canvases[a.canvas];
        const ui::UiWorldCanvasDraw& cb = w.canvases[b.canvas];
        if (ca.depthTest != cb.depthTest) return ca.depthTest;
        if (ca.sortOrder != cb.sortOrder) return ca.sortOrder < cb.sortOrder;
        if (a.distance != b.distance) return a.distance > b.distance;  // far first
        return a.canvas < b.canvas;
    });

    indices_.clear();
    runs_.clear();
    for (const Entry& e : order_) {
        const ui::UiWorldCanvasDraw& c = w.canvases[e.canvas];
        for (uint32_t k = c.firstCommand; k < c.firstCommand + c.commandCount; ++k) {
            const ui::UiWorldCommand& cmd = w.commands[k];
            if (cmd.indexCount == 0) continue;
            Run* last = runs_.empty() ? nullptr : &runs_.back();
            // Only the latest run is considered, because joining an earlier one would change the
            // blending order. Sprite A, plain, sprite A makes one run; A, B, A makes three.
            bool joins = last && last->depthTest == c.depthTest &&
                         (!OwnTexture(cmd) || !last->texture || last->texture->SharesTexture(cmd));
            if (!joins) {
                runs_.push_back({nullptr, static_cast<uint32_t>(indices_.size()), 0, c.depthTest});
                last = &runs_.back();
            }
            // A run opened by plain commands takes on the first texture that a later command
            // brings.
            if (OwnTexture(cmd) && !last->texture) last->texture = &cmd;
            // Copying puts commands from different canvases next to each other, which lets one
            // glDrawElements cover the run. The values still index the original vertex array.
            indices_.insert(indices_.end(), w.indices.begin() + cmd.firstIndex,
                            w.indices.begin() + cmd.firstIndex + cmd.indexCount);
            last->indexCount += cmd.indexCount;
        }
    }
}

WorldUiStats WorldUiPass::Draw(const ui::UiDrawList& list, const WorldUiView& view, UiPass& textures,
                               ExternalTextureSource& external) {
    WorldUiStats stats;
    const ui::UiWorldDrawList& w = list.world;
    if (w.canvases.empty() || w.vertices.empty() || w.indices.empty()) return stats;
    if (!Consistent(w)) {
        Log::Error("Renderer: the world canvas draw list points past its " + std::to_string(w.vertices.size()) +
                   " vertices or its commands; world canvases are not drawn this frame");
        return stats;
    }
    Batch(list, view);
    // Counts the canvases left after culling, including those that have nothing to draw.
    stats.canvases = static_cast<int>(order_.size());
    if (runs_.empty()) return stats;

    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    gl::DepthFunc(GL_LEQUAL);
    gl::UseProgram(program_.Id());
    gl::UniformMatrix4fv(viewProjection_, 1, GL_FALSE, &view.viewProjection[0][0]);
    gl::Uniform3f(right_, view.right.x, view.right.y, view.right.z);
    gl::Uniform3f(up_, view.up.x, view.up.y, view.up.z);
    gl::Uniform3f(forward_, view.forward.x, view.forward.y, view.forward.z);
    gl::Uniform1i(font_, 0);
    gl::Uniform1i(texture_, 1);
    gl::ActiveTexture(GL_TEXTURE0);
    // White stands in while there is no atlas, so unit 0 still has a valid texture for the
    // shader's font sampler.
    gl::BindTexture(GL_TEXTURE_2D, textures.FontTexture() ? textures.FontTexture() : textures.WhiteTexture());
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(w.vertices.size() * sizeof(ui::UiWorldVertex)),
                   w.vertices.data(), GL_STREAM_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                   indices_.data(), GL_STREAM_DRAW);

    // Mirrors the GL state. Batch puts depth-tested runs first, so the loop switches it at most
    // once.
    bool depthOn = true;
    gl::Enable(GL_DEPTH_TEST);
    // Unit 1 stays active through the loop, so a sprite loaded on first use is bound there and
    // does not displace the font atlas on unit 0.
    gl::ActiveTexture(GL_TEXTURE1);
    for (const Run& run : runs_) {
        if (run.depthTest != depthOn) {
            depthOn = run.depthTest;
            if (depthOn)
                gl::Enable(GL_DEPTH_TEST);
            else
                gl::Disable(GL_DEPTH_TEST);
        }
        GLuint texture = textures.WhiteTexture();
        if (run.texture && run.texture->texture == ui::UiTexture::Sprite) {
            if (GLuint t = textures.SpriteTexture(run.texture->sprite)) texture = t;
        } else if (run.texture && run.texture->texture == ui::UiTexture::External) {
            GLuint t = run.texture->externalId ? external.ExternalTexture(run.texture->externalId) : 0;
            if (t)
                texture = t;
            else
                textures.ReportMissingExternal(run.texture->externalId);
        }
        gl::BindTexture(GL_TEXTURE_2D, texture);
        gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(static_cast<uintptr_t>(run.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    // Puts back unit 0, depth testing and depth writes for whatever draws next; blending and the
    // GL_LEQUAL depth function stay set.
    gl::ActiveTexture(GL_TEXTURE0);
    gl::Enable(GL_DEPTH_TEST);
    gl::BindVertexArray(0);
    gl::DepthMask(GL_TRUE);
    return stats;
}

}  // namespace engine::render::detail
