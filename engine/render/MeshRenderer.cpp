/*
 * Resolves what a renderer draws with, putting its own overrides before the shared material, and
 * keeps it listed in the render registry while enabled. The setter and constructors replace a null
 * material with the default, so the getters dereference it unchecked.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/internal/Registry.h"

namespace engine::render {

MeshRenderer::MeshRenderer() : material_(Material::Default()) {}

MeshRenderer::MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material)
    : mesh_(Mesh::Primitive(primitive)), material_(material ? std::move(material) : Material::Default()) {}

// The registry holds a plain pointer to this object, so it must be gone before the memory is.
MeshRenderer::~MeshRenderer() { detail::RemoveKeepingOrder(detail::GetRegistry().renderers, this); }

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : Material::Default();
}

float MeshRenderer::GetFloat(std::string_view name, float fallback) const {
    // Tests for presence, not value: an override of 0 still hides the material's number.
    if (const float* v = overrides_.Find(name)) return *v;
    return material_->GetFloat(name, fallback);
}

Color MeshRenderer::DrawColor() const {
    // A colour override replaces only the base; the anger tint still goes on top.
    Color base = colorOverride_ ? *colorOverride_ : material_->BaseColor();
    return TintForAnger(base, GetFloat(kAngrinessProperty));
}

glm::vec2 MeshRenderer::TextureScroll(double time) const {
    return {GetFloat(kScrollingScaleProperty, 1.0f), ScrollOffset(GetFloat(kScrollSpeedProperty), time)};
}

void MeshRenderer::OnEnable() { detail::AddUnique(detail::GetRegistry().renderers, this); }
void MeshRenderer::OnDisable() { detail::RemoveKeepingOrder(detail::GetRegistry().renderers, this); }

}  // namespace engine::render
