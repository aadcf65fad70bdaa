#pragma once
// Writes graphics into a UiDrawList. A graphic emits shapes in the local units of its rectangle;
// the builder maps them through the rectangle's world matrix to screen pixels (origin top-left,
// y down, as the draw list wants), applies the alpha of enclosing groups and merges consecutive
// shapes with the same texture into one draw command.
//
// For a world canvas the builder writes UiWorldVertex instead: each vertex keeps the canvas's
// anchor and its offset from it (through the canvas's placement matrix), so the renderer can
// turn billboards to the camera and batch many canvases into one draw.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/UiDrawList.h"

namespace engine::ui {

// Where a world canvas's vertices go: offset = toOffset * (graphic's world position); the
// graphic's scale relative to the canvas (toCanvas * localToWorld) gives its pixels per unit.
struct UiWorldPlacement {
    glm::vec3 anchor{0.0f};
    glm::mat4 toOffset{1.0f};
    glm::mat4 toCanvas{1.0f};
    bool billboard = false;
};

class UiDrawBuilder {
public:
    // Overlay canvas: screen pixels into list.vertices.
    UiDrawBuilder(UiDrawList& list, float screenHeight) : list_(list), screenHeight_(screenHeight) {}
    // World canvas: into list.world; commands never merge with an earlier canvas's.
    UiDrawBuilder(UiDrawList& list, const UiWorldPlacement& placement);

    // Called by the canvas before each graphic.
    void Begin(const glm::mat4& localToWorld, float alphaMultiplier);
    float AlphaMultiplier() const { return alpha_; }
    // Screen pixels per local unit along the rectangle's x axis.
    float PixelsPerUnit() const { return pixelsPerUnit_; }

    void SetTexture(UiTexture texture, std::string_view sprite = {}, uint32_t externalId = 0);
    // Corners in local units: bottom-left, top-left, top-right, bottom-right. The colour is
    // straight RGBA; the group alpha is applied here.
    void AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, const glm::vec4& color);
    void AddTriangle(const std::array<glm::vec2, 3>& corners, const std::array<glm::vec2, 3>& uvs,
                     const glm::vec4& color);

private:
    uint32_t AddVertex(glm::vec2 local, glm::vec2 uv, const glm::vec4& color);
    void Reserve(uint32_t indexCount);
    void ReserveWorld(uint32_t indexCount);
    void PushIndex(uint32_t index);

    UiDrawList& list_;
    float screenHeight_;
    glm::mat4 matrix_{1.0f};
    float alpha_ = 1.0f;
    float pixelsPerUnit_ = 1.0f;
    UiTexture texture_ = UiTexture::White;
    std::string sprite_;
    uint32_t externalId_ = 0;
    bool world_ = false;
    UiWorldPlacement placement_;
    size_t firstWorldCommand_ = 0;
};

}  // namespace engine::ui
