#include "game/framework/attention/WorldSpaceAttentionPath.h"

#include <glm/geometric.hpp>

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

void WorldSpaceAttentionPath::OnStart() {
    const engine::SceneObject* mesh = _meshTransform.Get();
    const glm::vec3 scale = mesh ? mesh->GetTransform().LocalScale() : glm::vec3(1.0f);
    _scaleMultiplier = scale.z != 0.0f ? _scaleAdjustMultiplier * (scale.x * (scale.x / scale.z)) : _scaleAdjustMultiplier;
}

void WorldSpaceAttentionPath::SetTarget(engine::TransformRef target) {
    _destinationTransform = target;
    Show(static_cast<bool>(target));
}

void WorldSpaceAttentionPath::ClearTarget() {
    _destinationTransform = {};
    Show(false);
}

void WorldSpaceAttentionPath::Show(bool shown) {
    if (engine::SceneObject* path = _pathTransform.Get()) path->SetActive(shown);
}

void WorldSpaceAttentionPath::OnLateUpdate() {
    const engine::Transform* destination = _destinationTransform.Get();
    const engine::Transform* source = _sourceTransform.Get();
    engine::SceneObject* path = _pathTransform.Get();
    if (!destination || !source || !path) return;
    glm::vec3 a = source->Position();
    glm::vec3 b = destination->Position();
    a.y = b.y = _groundOffsetY;
    _length = glm::length(b - a);
    engine::Transform& transform = path->GetTransform();
    glm::vec3 scale = transform.LocalScale();
    scale.z = _length;
    transform.SetLocalScale(scale);
    transform.SetPosition(a);
    if (_length > 1e-4f) transform.LookAt(b);
    if (engine::render::MeshRenderer* renderer = _pathRenderer.Get())
        renderer->SetFloat(SCROLLING_SCALE, _length * _scaleMultiplier);
}

struct WorldSpaceAttentionPathFields {
    static void Describe(engine::ClassBuilder<WorldSpaceAttentionPath>& c) {
        using P = WorldSpaceAttentionPath;
        c.Field("_sourceTransform", &P::_sourceTransform);
        c.Field("_pathTransform", &P::_pathTransform);
        c.Field("_meshTransform", &P::_meshTransform);
        c.Field("_pathRenderer", &P::_pathRenderer);
        c.Field("_scaleAdjustMultiplier", &P::_scaleAdjustMultiplier, 1.0f);
        c.Field("_groundOffsetY", &P::_groundOffsetY, 0.01f);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<WorldSpaceAttentionPath, engine::Component>("WorldSpaceAttentionPath",
                                                                  &WorldSpaceAttentionPathFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
