#pragma once
// The world pointer of the current goal (singleton): an arrow over the target and/or a path on
// the floor to it. A setting without the path bit leaves the path as it was; ClearTarget hides both.

#include "engine/core/Handle.h"
#include "game/framework/attention/AttentionPointerSettings.h"
#include "game/framework/attention/WorldSpaceAttentionPath.h"
#include "game/framework/attention/WorldSpaceAttentionPointer.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

class AttentionPointer : public Singleton<AttentionPointer> {
public:
    // Through the registered instance; without one, logged and nothing happens.
    static void SetTarget(const AttentionPointerSettings& settings);
    static void ClearTarget();
    // The target of the last setting that drew anything (the autoplay player walks to it).
    static engine::TransformRef CurrentTarget();

    void Configure(WorldSpaceAttentionPointerBase* arrow, WorldSpaceAttentionPath* path) {
        _attentionArrow = arrow;
        _attentionPath = path;
    }

private:
    friend struct AttentionPointerFields;
    engine::Handle<WorldSpaceAttentionPointerBase> _attentionArrow;
    engine::Handle<WorldSpaceAttentionPath> _attentionPath;
    engine::TransformRef _current;
};

class UI_AttentionPointer : public Singleton<UI_AttentionPointer> {
public:
    static void SetTarget(const UI_AttentionPointerSettings& settings);
    static void ClearTarget();
    // Where the pointer goes for a rectangle at world position p, size s, pivot v and offset o:
    // (p.x - s.x (v.x - 0.5 - o.x), p.y - s.y (v.y - 0.5 - o.y), p.z).
    static glm::vec3 Placement(const glm::vec3& position, const glm::vec2& size, const glm::vec2& pivot,
                               const glm::vec2& offset);

    void OnLateUpdate() override;

    void Configure(engine::SceneObject* pointer) { _pointerObject = pointer; }

private:
    friend struct AttentionPointerFields;
    void Place();

    engine::Handle<engine::SceneObject> _pointerObject;
    UI_AttentionPointerSettings _targetSettings;
    bool _hasSettings = false;
};

}  // namespace barkeep
