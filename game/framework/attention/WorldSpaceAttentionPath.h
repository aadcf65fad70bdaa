#pragma once
// The path on the floor from the player to the target: a flat ribbon `_groundOffsetY` above the
// floor along the navigation route from the source (the player) to the destination, around the
// furniture; a straight strip when the world has no navigation mesh or the mesh gives no route.
// The ribbon is as wide as the mesh object's x scale; its texture coordinates run along its
// length (v from 0 at the player to 1 at the target), and the material property
// "_ScrollingScale" = length x `_scaleMultiplier` keeps the scrolling texture's tiles the same
// size at any length. Shown only while the destination exists.
//
// The route is asked again when the destination moves, when the navigation mesh is replaced, or
// when the source has moved and `_repathInterval` seconds have passed since the last route; in
// between, the ribbon's first point follows the source. Buffers are reused: once warmed up, a
// frame allocates nothing.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Mesh.h"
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
    // The renderer's material (null without a renderer).
    std::shared_ptr<engine::render::Material> PathMaterial() const;

    // The length laid last (0 before the first frame with a target).
    float Length() const { return _length; }
    // The points the ribbon was laid through last (on the floor, source first).
    const std::vector<glm::vec3>& Points() const { return points_; }
    // Whether the last points came from the navigation route (false: the straight strip).
    bool FollowsRoute() const { return followsRoute_; }
    // The ribbon's mesh (null before OnStart or without a renderer).
    const std::shared_ptr<engine::render::Mesh>& Ribbon() const { return ribbon_; }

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
    // Fills points_ from the route (asked again when stale) or with the straight line a-b.
    void LayPoints(const glm::vec3& a, const glm::vec3& b);

    engine::TransformRef _sourceTransform;
    engine::Handle<engine::SceneObject> _pathTransform;
    engine::Handle<engine::SceneObject> _meshTransform;
    engine::Handle<engine::render::MeshRenderer> _pathRenderer;
    float _scaleAdjustMultiplier = 1.0f;
    float _groundOffsetY = 0.01f;
    float _repathInterval = 0.1f;     // seconds between routes while only the source moves
    float _navSnapDistance = 2.5f;    // how far the ends may lie off the navigation mesh
    float _scaleMultiplier = 1.0f;
    engine::TransformRef _destinationTransform;
    float _length = 0.0f;

    float width_ = 0.35f;
    std::shared_ptr<engine::render::Mesh> ribbon_;
    engine::nav::NavPath route_;
    std::weak_ptr<const engine::nav::NavMesh> routedMesh_;
    glm::vec3 routedFrom_{0.0f};
    glm::vec3 routedTo_{0.0f};
    float sinceRoute_ = 0.0f;
    bool routed_ = false;
    bool followsRoute_ = false;
    std::vector<glm::vec3> points_;
    std::vector<glm::vec3> laid_;  // the points of the ribbon mesh as it stands
    std::vector<engine::render::MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace barkeep
