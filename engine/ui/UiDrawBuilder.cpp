/*
 * Turns quads and triangles in local units into vertices, indices and draw commands. Each shape
 * first reserves its indices in a command, then appends its vertices, then its indices; a new
 * command takes its firstIndex from the current index count, so reserving has to come first. The
 * matrix and alpha from Begin and the texture from SetTexture stay in force for later shapes until
 * set again. The world_ flag sends each step to the overlay lists or to list.world, which merge by
 * different rules.
 */
#include "engine/ui/UiDrawBuilder.h"

#include <glm/geometric.hpp>

namespace engine::ui {

// Commands already in the list belong to earlier canvases. Their count marks where this builder's
// own commands begin, and ReserveWorld extends nothing before that mark.
UiDrawBuilder::UiDrawBuilder(UiDrawList& list, const UiWorldPlacement& placement)
    : list_(list), screenHeight_(0.0f), world_(true), placement_(placement),
      firstWorldCommand_(list.world.commands.size()) {}

void UiDrawBuilder::Begin(const glm::mat4& localToWorld, float alphaMultiplier) {
    alpha_ = alphaMultiplier;
    if (world_) {
        matrix_ = placement_.toOffset * localToWorld;
        // Column 0 is the image of the local x unit vector, so its length is the x scale, measured
        // here against the canvas instead of the world.
        pixelsPerUnit_ = glm::length(glm::vec3((placement_.toCanvas * localToWorld)[0]));
        return;
    }
    matrix_ = localToWorld;
    pixelsPerUnit_ = glm::length(glm::vec3(localToWorld[0]));
}

void UiDrawBuilder::SetTexture(UiTexture texture, std::string_view sprite, uint32_t externalId) {
    texture_ = texture;
    sprite_.assign(sprite);
    externalId_ = externalId;
}

void UiDrawBuilder::ReserveWorld(uint32_t indexCount) {
    auto& cmds = list_.world.commands;
    // Plain colour and glyphs need no texture of their own: they join whatever run is open, and
    // a run of only those takes the first texture that comes.
    bool ownTexture = texture_ == UiTexture::Sprite || texture_ == UiTexture::External;
    // Null until this builder has added a command of its own.
    UiWorldCommand* last = cmds.size() > firstWorldCommand_ ? &cmds.back() : nullptr;
    auto adopt = [&](UiWorldCommand& cmd) {
        cmd.texture = texture_;
        if (texture_ == UiTexture::Sprite) cmd.sprite = sprite_;
        if (texture_ == UiTexture::External) cmd.externalId = externalId_;
    };
    // Example from empty lists: a glyph quad opens a White run of 6 indices, sprite "a" turns that
    // run into its own (12), a plain quad joins it (18), and sprite "b" opens a second command
    // with firstIndex 18.
    bool same = last && (!ownTexture || last->texture == UiTexture::White ||
                         (last->texture == texture_ &&
                          (texture_ == UiTexture::Sprite ? last->sprite == sprite_ : last->externalId == externalId_)));
    if (same && ownTexture && last->texture == UiTexture::White) adopt(*last);
    if (!same) {
        UiWorldCommand cmd;
        if (ownTexture) adopt(cmd);
        cmd.firstIndex = static_cast<uint32_t>(list_.world.indices.size());
        cmds.push_back(std::move(cmd));
    }
    cmds.back().indexCount += indexCount;
}

void UiDrawBuilder::PushIndex(uint32_t index) {
    if (world_)
        list_.world.indices.push_back(index);
    else
        list_.indices.push_back(index);
}

void UiDrawBuilder::Reserve(uint32_t indexCount) {
    if (world_) {
        ReserveWorld(indexCount);
        return;
    }
    auto& cmds = list_.commands;
    // Overlay commands merge only on an exact texture match, so plain colour between two quads of
    // one sprite gives three commands. A command with a scissor rectangle is not extended, since
    // the indices added would be clipped by it too.
    bool same = !cmds.empty() && cmds.back().texture == texture_ &&
                (texture_ != UiTexture::Sprite || cmds.back().sprite == sprite_) &&
                (texture_ != UiTexture::External || cmds.back().externalId == externalId_) &&
                cmds.back().clipMax.x < cmds.back().clipMin.x;
    if (!same) {
        UiDrawCommand cmd;
        cmd.texture = texture_;
        if (texture_ == UiTexture::Sprite) cmd.sprite = sprite_;
        if (texture_ == UiTexture::External) cmd.externalId = externalId_;
        cmd.firstIndex = static_cast<uint32_t>(list_.indices.size());
        cmds.push_back(std::move(cmd));
    }
    cmds.back().indexCount += indexCount;
}

uint32_t UiDrawBuilder::AddVertex(glm::vec2 local, glm::vec2 uv, const glm::vec4& color) {
    glm::vec4 world = matrix_ * glm::vec4(local, 0.0f, 1.0f);
    glm::vec4 c = color;
    c.a *= alpha_;
    if (world_) {
        // The kind is stored per vertex because one world command can mix plain, glyph and
        // textured shapes.
        UiWorldVertexKind kind = UiWorldVertexKind::Plain;
        if (texture_ == UiTexture::FontAtlas) kind = UiWorldVertexKind::Glyph;
        if (texture_ == UiTexture::Sprite) kind = UiWorldVertexKind::Textured;
        if (texture_ == UiTexture::External) kind = UiWorldVertexKind::RenderTexture;
        auto& vertices = list_.world.vertices;
        vertices.push_back(UiWorldVertex{placement_.anchor, glm::vec3(world), uv, c, static_cast<float>(kind),
                                         placement_.billboard ? 1.0f : 0.0f});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // The flip turns y up into y down: with a screen height of 1080, a y of 1000 becomes 80.
    list_.vertices.push_back(UiVertex{{world.x, screenHeight_ - world.y}, uv, c});
    return static_cast<uint32_t>(list_.vertices.size() - 1);
}

void UiDrawBuilder::AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                            const glm::vec4& color) {
    Reserve(6);
    uint32_t base = AddVertex(corners[0], uvs[0], color);
    for (int i = 1; i < 4; ++i) AddVertex(corners[i], uvs[i], color);
    // Two triangles share the diagonal from corner 0 to corner 2. The four vertices are
    // consecutive, so a base of 8 gives 8, 9, 10 and 8, 10, 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) PushIndex(base + i);
}

void UiDrawBuilder::AddTriangle(const std::array<glm::vec2, 3>& corners, const std::array<glm::vec2, 3>& uvs,
                                const glm::vec4& color) {
    Reserve(3);
    uint32_t base = AddVertex(corners[0], uvs[0], color);
    AddVertex(corners[1], uvs[1], color);
    AddVertex(corners[2], uvs[2], color);
    for (uint32_t i : {0u, 1u, 2u}) PushIndex(base + i);
}

}  // namespace engine::ui
