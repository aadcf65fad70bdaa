/*
 * Keeps the shared light registry matched to the lights' enabled state; ordered removal preserves
 * the enable order that picks lights.
 */
#include "engine/render/PointLight.h"

#include "engine/render/internal/Registry.h"

namespace engine::render {

PointLight::~PointLight() { detail::RemoveKeepingOrder(detail::GetRegistry().lights, this); }
void PointLight::OnEnable() { detail::AddUnique(detail::GetRegistry().lights, this); }
void PointLight::OnDisable() { detail::RemoveKeepingOrder(detail::GetRegistry().lights, this); }

}  // namespace engine::render
