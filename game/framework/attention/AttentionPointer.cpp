/*
 * Directs the player's attention to a target, either in the world or in the UI. The static calls
 * of both pointer classes go through the scene's instance: setting a target without one logs an
 * error, while clearing does nothing. The world pointer hands the target on to an arrow, a path or
 * both, and remembers it for CurrentTarget. The UI pointer moves its own object, placing it once
 * when the target is set and again in each late update until it is cleared.
 */
#include "game/framework/attention/AttentionPointer.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void AttentionPointer::SetTarget(const AttentionPointerSettings& settings) {
    AttentionPointer* pointer = Instance();
    if (!pointer) {
        VaskelLogger::LogError("AttentionPointer.SetTarget: there is no attention pointer in the scene");
        return;
    }
    if (settings.DrawArrow())
        if (WorldSpaceAttentionPointerBase* arrow = pointer->_attentionArrow.Get()) arrow->SetTarget(settings);
    if (settings.DrawPath())
        if (WorldSpaceAttentionPath* path = pointer->_attentionPath.Get()) path->SetTarget(settings.TargetTransform);
    // Settings that draw neither arrow nor path leave the remembered target as it was.
    if (settings.DrawArrow() || settings.DrawPath()) pointer->_current = settings.TargetTransform;
}

void AttentionPointer::ClearTarget() {
    AttentionPointer* pointer = Instance();
    if (!pointer) return;
    // Both helpers are cleared whichever of them the last settings used, since that choice is not
    // stored.
    if (WorldSpaceAttentionPointerBase* arrow = pointer->_attentionArrow.Get()) arrow->ClearTarget();
    if (WorldSpaceAttentionPath* path = pointer->_attentionPath.Get()) path->ClearTarget();
    pointer->_current = {};
}

// Without an instance the caller gets an empty reference, the same as when no target is set.
engine::TransformRef AttentionPointer::CurrentTarget() {
    AttentionPointer* pointer = Instance();
    return pointer ? pointer->_current : engine::TransformRef{};
}

void UI_AttentionPointer::SetTarget(const UI_AttentionPointerSettings& settings) {
    UI_AttentionPointer* pointer = Instance();
    if (!pointer) {
        VaskelLogger::LogError("UI_AttentionPointer.SetTarget: there is no UI attention pointer in the scene");
        return;
    }
    // The settings are copied, because OnLateUpdate goes on using them after the caller's object
    // may be gone.
    pointer->_targetSettings = settings;
    pointer->_hasSettings = true;
    // Placing comes before activation, so the pointer does not show up at its previous spot.
    pointer->Place();
    if (engine::SceneObject* object = pointer->_pointerObject.Get()) object->SetActive(true);
}

void UI_AttentionPointer::ClearTarget() {
    UI_AttentionPointer* pointer = Instance();
    if (!pointer) return;
    pointer->_targetSettings = {};
    // This stops OnLateUpdate from placing the pointer any further.
    pointer->_hasSettings = false;
    if (engine::SceneObject* object = pointer->_pointerObject.Get()) object->SetActive(false);
}

// Finds the rect's centre from its pivot position and shifts it by an offset counted in rect
// sizes. A rect at (100, 50) of size (40, 20) with pivot (0, 0) and no offset gives 100 + 20 = 120
// and 50 + 10 = 60. An offset of 0.5 in x gives 140, the right edge. Depth is passed through
// unchanged.
glm::vec3 UI_AttentionPointer::Placement(const glm::vec3& p, const glm::vec2& s, const glm::vec2& v,
                                         const glm::vec2& o) {
    return {p.x - s.x * (v.x - 0.5f - o.x), p.y - s.y * (v.y - 0.5f - o.y), p.z};
}

// Late update normally runs after the frame's other updates, so the pointer picks up movement the
// target made in them.
void UI_AttentionPointer::OnLateUpdate() {
    if (_hasSettings) Place();
}

void UI_AttentionPointer::Place() {
    const engine::ui::RectTransform* target = _targetSettings.TargetTransform.Get();
    engine::SceneObject* object = _pointerObject.Get();
    if (!target || !object) return;
    engine::ui::RectTransform* rect = object->GetComponent<engine::ui::RectTransform>();
    // Size and pivot are read again on each call, so a target that is resized keeps the pointer at
    // the same relative spot.
    const glm::vec3 at = Placement(target->WorldPosition(), target->Size(), target->Pivot(), _targetSettings.PointerOffset);
    // A pointer object without a RectTransform is moved through its plain transform instead.
    if (rect) rect->SetWorldPosition(at);
    else object->GetTransform().SetPosition(at);
}

struct AttentionPointerFields {
    // Offset, pointer kind and follow mode take their defaults from a default-built object, so the
    // struct stays the one place that defines them.
    static void DescribeSettings(engine::ClassBuilder<AttentionPointerSettings>& c) {
        AttentionPointerSettings d;
        c.Field("TargetTransform", &AttentionPointerSettings::TargetTransform);
        c.Field("PointerOffset", &AttentionPointerSettings::PointerOffset, d.PointerOffset);
        c.Field("Pointer", &AttentionPointerSettings::Pointer, d.Pointer);
        c.Field("Text", &AttentionPointerSettings::Text);
        c.Field("Follow", &AttentionPointerSettings::Follow, d.Follow);
    }
    static void DescribeUiSettings(engine::ClassBuilder<UI_AttentionPointerSettings>& c) {
        c.Field("TargetTransform", &UI_AttentionPointerSettings::TargetTransform);
        c.Field("PointerOffset", &UI_AttentionPointerSettings::PointerOffset);
    }
    static void Describe(engine::ClassBuilder<AttentionPointer>& c) {
        c.Field("_attentionArrow", &AttentionPointer::_attentionArrow);
        c.Field("_attentionPath", &AttentionPointer::_attentionPath);
    }
    static void DescribeUi(engine::ClassBuilder<UI_AttentionPointer>& c) {
        c.Field("_pointerObject", &UI_AttentionPointer::_pointerObject);
    }
};

namespace {
// Initializing this constant runs the four registrations in order, both settings types before the
// two components.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<AttentionPointerSettings>("AttentionPointerSettings", &AttentionPointerFields::DescribeSettings),
     engine::Register<UI_AttentionPointerSettings>("UI_AttentionPointerSettings",
                                                   &AttentionPointerFields::DescribeUiSettings),
     engine::Register<AttentionPointer, engine::Component>("AttentionPointer", &AttentionPointerFields::Describe),
     engine::Register<UI_AttentionPointer, engine::Component>("UI_AttentionPointer", &AttentionPointerFields::DescribeUi),
     true);
}  // namespace

}  // namespace barkeep
