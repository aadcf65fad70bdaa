#pragma once
// Base of pooled effects ("playables"): taken from their pool by key, placed, played, and back
// in the pool by themselves once their lifetime (scaled seconds) has run out. Without a lifetime
// an instance stays out until its user returns it.
//
// Placement: a playable is placed by a world position. When its object carries a
// WorldPointOnScreen, that world point is shown on the screen canvas instead of moving the
// object itself (floating texts drawn by an overlay canvas).

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/framework/effects/WorldPointOnScreen.h"
#include "game/framework/pools/PooledObject.h"

namespace barkeep {

struct PlayablePooledObjectFields;

class PlayablePooledObject : public PooledObject {
public:
    // Caches the transform, finds an on-screen anchor, resets the time.
    void Create() override;
    // Activates the object and resets the time.
    void Spawn() override;

    virtual void Play() = 0;
    // _remainingTime = _lifeTime.
    virtual void ResetTime();
    // Counts the lifetime down by `deltaTime`; at 0 or below the instance returns to its pool.
    virtual void Tick(float deltaTime);

    // The world position the effect plays at (the on-screen anchor's point when there is one).
    virtual void SetWorldPosition(const glm::vec3& position);
    virtual glm::vec3 WorldPosition() const;

    void OnUpdate() override;

    bool HasLifetime() const { return _hasLifetime; }
    float LifeTime() const { return _lifeTime; }
    float RemainingTime() const { return _remainingTime; }
    // For playables set up in code (tests, tools); content sets these through the registry.
    void SetLifetime(bool hasLifetime, float lifeTime) {
        _hasLifetime = hasLifetime;
        _lifeTime = lifeTime;
    }

protected:
    // A tween of the world height from its current value to `endY`, on the on-screen anchor's
    // point when there is one, else on the object. Inactive when no tween system is installed.
    engine::tween::Tween MoveWorldHeight(float endY, float duration);
    WorldPointOnScreen* ScreenAnchor() const { return _screenAnchor.Get(); }

private:
    friend struct PlayablePooledObjectFields;

    bool _hasLifetime = true;
    float _lifeTime = 1.0f;
    float _remainingTime = 0.0f;
    engine::Handle<WorldPointOnScreen> _screenAnchor;
};

}  // namespace barkeep
