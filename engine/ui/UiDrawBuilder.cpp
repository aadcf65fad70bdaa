#include "engine/ui/UiDrawBuilder.h"

#include <glm/geometric.hpp>

namespace engine::ui {

void UiDrawBuilder::Begin(const glm::mat4& localToWorld, float alphaMultiplier) {
    matrix_ = localToWorld;
    alpha_ = alphaMultiplier;
    pixelsPerUnit_ = glm::length(glm::vec3(localToWorld[0]));
}

void UiDrawBuilder::SetTexture(UiTexture texture, std::string_view sprite, uint32_t externalId) {
    texture_ = texture;
    sprite_.assign(sprite);
    externalId_ = externalId;
}

void UiDrawBuilder::Reserve(uint32_t indexCount) {
    auto& cmds = list_.commands;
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
    list_.vertices.push_back(UiVertex{{world.x, screenHeight_ - world.y}, uv, c});
    return static_cast<uint32_t>(list_.vertices.size() - 1);
}

void UiDrawBuilder::AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                            const glm::vec4& color) {
    Reserve(6);
    uint32_t base = AddVertex(corners[0], uvs[0], color);
    for (int i = 1; i < 4; ++i) AddVertex(corners[i], uvs[i], color);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
}

void UiDrawBuilder::AddTriangle(const std::array<glm::vec2, 3>& corners, const std::array<glm::vec2, 3>& uvs,
                                const glm::vec4& color) {
    Reserve(3);
    uint32_t base = AddVertex(corners[0], uvs[0], color);
    AddVertex(corners[1], uvs[1], color);
    AddVertex(corners[2], uvs[2], color);
    for (uint32_t i : {0u, 1u, 2u}) list_.indices.push_back(base + i);
}

}  // namespace engine::ui
