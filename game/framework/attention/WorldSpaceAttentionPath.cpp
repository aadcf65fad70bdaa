/*
 * Lays a ribbon on the floor from a source to a destination and keeps it current each late update.
 * OnStart derives width and texture scale and creates the mesh; SetTarget and ClearTarget choose
 * the destination and show or hide the path object. OnLateUpdate then has LayPoints fill the point
 * list, rebuilds the geometry when the points differ from those laid last, and passes the scaled
 * length to the renderer. The routing state lives between frames, so a route is reused until it
 * goes stale.
 */
#include "game/framework/attention/WorldSpaceAttentionPath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/nav/NavigationSystem.h"
#include "engine/render/MeshRibbon.h"
#include "engine/serialize/ClassRegistry.h"

namespace barkeep {
namespace {

// How far an end may move before the route is asked again, metres (on the floor plane).
constexpr float kRouteMove = 0.05f;

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

void WorldSpaceAttentionPath::OnStart() {
    engine::SceneObject* mesh = _meshTransform.Get();
    const glm::vec3 scale = mesh ? mesh->GetTransform().LocalScale() : glm::vec3(1.0f);
    // The authored scale is read before the resets below, which would turn it into 1 if the mesh
    // object is among those reset. With x 0.5, z 2 and an adjustment of 1 the multiplier is 0.5 x
    // 0.25 = 0.125; a zero z skips the division.
    _scaleMultiplier = scale.z != 0.0f ? _scaleAdjustMultiplier * (scale.x * (scale.x / scale.z)) : _scaleAdjustMultiplier;
    // An x scale of nearly zero would give an invisible ribbon, so the default width stays.
    if (mesh && std::abs(scale.x) > 1e-3f) width_ = std::abs(scale.x);
    engine::render::MeshRenderer* renderer = _pathRenderer.Get();
    if (!renderer) return;
    // The ribbon is laid in world coordinates: the path and mesh objects stand at the origin.
    ribbon_ = std::make_shared<engine::render::Mesh>("Attention Path", std::vector<engine::render::MeshVertex>{},
                                                     std::vector<uint32_t>{});
    ribbon_->SetDoubleSided(true);
    renderer->SetMesh(ribbon_);
    if (engine::SceneObject* path = _pathTransform.Get()) {
        engine::Transform& t = path->GetTransform();
        t.SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(glm::vec3(1.0f));
    }
    engine::Transform& own = renderer->GetObject().GetTransform();
    // The renderer may sit on the path object itself, which has just been reset in world space;
    // only a separate object needs its local offset cleared.
    if (&renderer->GetObject() != _pathTransform.Get()) {
        own.SetLocalPosition(glm::vec3(0.0f));
        own.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        own.SetLocalScale(glm::vec3(1.0f));
    }
}

std::shared_ptr<engine::render::Material> WorldSpaceAttentionPath::PathMaterial() const {
    const engine::render::MeshRenderer* renderer = _pathRenderer.Get();
    return renderer ? renderer->GetMaterial() : nullptr;
}

void WorldSpaceAttentionPath::SetTarget(engine::TransformRef target) {
    _destinationTransform = target;
    // Forces a new route on the next late update, even if the new target stands where the old one
    // did.
    routed_ = false;
    Show(static_cast<bool>(target));
}

void WorldSpaceAttentionPath::ClearTarget() {
    _destinationTransform = {};
    routed_ = false;
    Show(false);
}

void WorldSpaceAttentionPath::Show(bool shown) {
    if (engine::SceneObject* path = _pathTransform.Get()) path->SetActive(shown);
}

void WorldSpaceAttentionPath::LayPoints(const glm::vec3& a, const glm::vec3& b) {
    const auto nav = engine::nav::NavigationSystem::For(GetWorld());
    const std::shared_ptr<const engine::nav::NavMesh>* mesh = nav ? &nav->Mesh() : nullptr;
    followsRoute_ = false;
    if (mesh && *mesh && (*mesh)->Valid()) {
        sinceRoute_ += GetWorld().Clock().deltaTime;
        // Compares ownership, not addresses: the weak pointer keeps the control block alive, so a
        // new mesh at a reused address still counts as changed, and nothing has to be locked.
        const bool meshChanged = routedMesh_.owner_before(*mesh) || mesh->owner_before(routedMesh_);
        // A moved destination reroutes at once, a moved source only after the interval. Distances
        // are measured from the ends of the last route, so slow steps add up: three moves of 0.02
        // m make 0.06 m and pass the 0.05 m limit.
        const bool stale = !routed_ || meshChanged || FlatDistance(b, routedTo_) > kRouteMove ||
                           (FlatDistance(a, routedFrom_) > kRouteMove && sinceRoute_ >= _repathInterval);
        if (stale) {
            (*mesh)->FindPath(a, b, route_, _navSnapDistance);
            routedMesh_ = *mesh;
            routedFrom_ = a;
            routedTo_ = b;
            sinceRoute_ = 0.0f;
            // Set even when no usable route came back, so a failed search is not repeated every
            // frame but only once something goes stale.
            routed_ = true;
        }
        if (route_.corners.size() >= 2) {
            points_.assign(route_.corners.begin(), route_.corners.end());
            points_.front() = a;  // the ribbon starts at the source even between routes
            followsRoute_ = true;
        }
    } else {
        // Makes sure a route is asked for as soon as a valid mesh is there again.
        routed_ = false;
    }
    if (!followsRoute_) {
        points_.clear();
        points_.push_back(a);
        points_.push_back(b);
    }
    // Heights of the ends and of the route's corners are dropped; the ribbon lies at one world
    // height, which takes the floor to be at y = 0.
    for (glm::vec3& p : points_) p.y = _groundOffsetY;
}

void WorldSpaceAttentionPath::OnLateUpdate() {
    const engine::Transform* destination = _destinationTransform.Get();
    const engine::Transform* source = _sourceTransform.Get();
    engine::SceneObject* path = _pathTransform.Get();
    if (!destination) {
        // A destination destroyed since it was set takes the path with it.
        if (path && path->ActiveSelf()) Show(false);
        return;
    }
    if (!source || !path) return;
    LayPoints(source->Position(), destination->Position());
    engine::render::MeshRenderer* renderer = _pathRenderer.Get();
    if (ribbon_ && renderer) {
        // Content renderers set their authored mesh when first enabled, which can be after OnStart.
        if (renderer->GetMesh() != ribbon_) renderer->SetMesh(ribbon_);
        // An exact comparison is enough here, as standing ends reproduce the same values. The
        // point list has at least two entries, so the first frame differs from the empty laid list
        // and builds the mesh.
        if (points_ != laid_) {
            _length = engine::render::BuildGroundRibbon(points_, width_, vertices_, indices_);
            ribbon_->SetGeometry(vertices_, indices_);
            laid_.assign(points_.begin(), points_.end());
        }
        renderer->SetFloat(SCROLLING_SCALE, _length * _scaleMultiplier);
    } else {
        // Without a ribbon to draw, the length is still summed from the segments, so Length()
        // stays meaningful.
        _length = 0.0f;
        for (size_t i = 1; i < points_.size(); ++i) _length += glm::length(points_[i] - points_[i - 1]);
    }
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
        c.Field("_repathInterval", &P::_repathInterval, 0.1f);
        c.Field("_navSnapDistance", &P::_navSnapDistance, 2.5f);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<WorldSpaceAttentionPath, engine::Component>("WorldSpaceAttentionPath",
                                                                  &WorldSpaceAttentionPathFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
