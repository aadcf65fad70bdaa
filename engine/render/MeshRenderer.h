#pragma once
// Draws a mesh with a material at its object's transform. Per-renderer float and colour
// overrides leave the shared material untouched (an angry customer reddens alone).

#include <memory>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::render {

class MeshRenderer : public Component {
public:
    MeshRenderer();
    explicit MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material = nullptr);
    ~MeshRenderer() override;

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    // Swaps the drawn mesh; null draws nothing.
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // The shared material (never null: falls back to Material::Default()).
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material);

    // Per-renderer float override; GetFloat reads the override, then the material.
    void SetFloat(std::string_view name, float value) { overrides_.Set(name, value); }
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void ClearFloat(std::string_view name) { overrides_.Remove(name); }
    // Per-renderer base colour replacing the material's.
    void SetColor(const Color& color) { colorOverride_ = color; }
    void ClearColor() { colorOverride_.reset(); }

    // The colour this renderer is drawn with (base colour, then the anger tint).
    Color DrawColor() const;
    // How a textured material lies on this renderer at game time `time`: x = tiles along v
    // ("_ScrollingScale", default 1), y = the shift along v in tiles (ScrollOffset of
    // "_ScrollSpeed"). Overrides count, as for every float.
    glm::vec2 TextureScroll(double time) const;

    bool CastShadow() const { return castShadow_; }
    void SetCastShadow(bool cast) { castShadow_ = cast; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    FloatProperties overrides_;
    std::optional<Color> colorOverride_;
    bool castShadow_ = false;
};

}  // namespace engine::render
