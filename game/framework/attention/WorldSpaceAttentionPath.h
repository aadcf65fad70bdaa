#pragma once
// The path on the floor from the player to the target: a stretched object laid from the source
// (at `_groundOffsetY` above the floor) towards the destination, its length in local z, with the
// material property "_ScrollingScale" = length x `_scaleMultiplier` so a scrolling texture keeps
// its tile size at any length. Shown only while the destination exists.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"
#include "engine/render/MeshRenderer.h"

namespace barkeep {

class WorldSpaceAttentionPath : public engine::Component {
public:
    static constexpr const char* SCROLLING_SCALE = "_ScrollingScale";

    void OnStart() override;
    void OnLateUpdate() override;

    void SetTarget(engine::TransformRef target);
    void ClearTarget();
    bool HasTarget() const { return static_cast<bool>(_destinationTransform); }
    // The length laid last (0 before the first frame with a target).
    float Length() const { return _length; }

    // For paths set up in code (tests, tools); content sets these through the registry.
    void Configure(engine::TransformRef source, engine::SceneObject* path, engine::SceneObject* mesh,
                   engine::render::MeshRenderer* renderer) {
        _sourceTransform = source;
        _pathTransform = path;
        _meshTransform = mesh;
        _pathRenderer = renderer;
    }

private:
    friend struct WorldSpaceAttentionPathFields;
    void Show(bool shown);

    engine::TransformRef _sourceTransform;
    engine::Handle<engine::SceneObject> _pathTransform;
    engine::Handle<engine::SceneObject> _meshTransform;
    engine::Handle<engine::render::MeshRenderer> _pathRenderer;
    float _scaleAdjustMultiplier = 1.0f;
    float _groundOffsetY = 0.01f;
    float _scaleMultiplier = 1.0f;
    engine::TransformRef _destinationTransform;
    float _length = 0.0f;
};

}  // namespace barkeep
