#pragma once
// Which layers collide with which (32 layers, symmetric matrix, all collide by default) and
// the layer the floor plane y = 0 counts as for ray casts.

#include <cstdint>

#include "engine/core/LayerMask.h"

namespace engine {

inline constexpr int kPhysicsLayerCount = 32;
inline constexpr LayerMask kAllLayers{0xFFFFFFFFu};

class PhysicsSettings {
public:
    PhysicsSettings();

    // Symmetric: (a, b) and (b, a) change together. Layers outside 0..31 are logged and ignored.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // Every layer that `layer` collides with.
    LayerMask CollisionMaskOf(int layer) const;

    // Ray casts hit the floor only when their mask contains this layer (default 0).
    int FloorLayer() const { return floorLayer_; }
    void SetFloorLayer(int layer);

    // Changes whenever the matrix changes, so the physics world knows to refilter.
    uint64_t Version() const { return version_; }

private:
    uint32_t rows_[kPhysicsLayerCount];
    int floorLayer_ = 0;
    uint64_t version_ = 0;
};

}  // namespace engine
