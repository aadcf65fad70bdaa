/*
 * Places an arrow and an optional text at a world target and bounces the arrow until the target is
 * cleared or replaced. SetTarget stores the target and starts the tween, OnLateUpdate moves this
 * object along when following, and the arrow's bounce runs in local space beneath that, so the two
 * movements do not disturb each other.
 */
#include "game/framework/attention/WorldSpaceAttentionPointer.h"

#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void WorldSpaceAttentionPointer::SetTarget(const AttentionPointerSettings& settings) {
    _followTarget = settings.Follow;
    _targetTransform = settings.TargetTransform;
    engine::SceneObject* arrow = _animatedPointerTransform.Get();
    const engine::Transform* target = _targetTransform.Get();
    if (arrow) arrow->SetActive(target != nullptr);
    // The old bounce is stopped before the arrow is placed again; otherwise it would go on pulling
    // the arrow towards the previous offset. It also ends when the new target is null.
    _bounce.Kill();
    if (!target) {
        if (engine::ui::Text* text = _attentionText.Get()) text->GetObject().SetActive(false);
        return;
    }
    GetTransform().SetPosition(target->Position());
    if (engine::ui::Text* text = _attentionText.Get()) {
        text->GetObject().SetActive(!settings.Text.empty());
        text->SetText(settings.Text);
    }
    if (!arrow) return;
    arrow->GetTransform().SetLocalPosition(settings.PointerOffset);
    if (engine::tween::TweenSystem* tweens = RequireTweens("WorldSpaceAttentionPointer")) {
        // With the offset (0, 2, 0) and the default animation offset (0, 1, 0), the arrow swings
        // between heights 2 and 3, half a second each way. Without a tween system it simply rests
        // at the offset.
        _bounce = tweens->LocalMove(engine::Handle<engine::SceneObject>(arrow), settings.PointerOffset + _animationOffset,
                                    _animationDuration);
        _bounce.SetEase(_animationEase).SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
}

void WorldSpaceAttentionPointer::ClearTarget() {
    _targetTransform = {};
    if (engine::ui::Text* text = _attentionText.Get()) text->GetObject().SetActive(false);
    if (engine::SceneObject* arrow = _animatedPointerTransform.Get()) arrow->SetActive(false);
    _bounce.Kill();
}

void WorldSpaceAttentionPointer::OnLateUpdate() {
    if (!_followTarget) return;
    if (const engine::Transform* target = _targetTransform.Get()) GetTransform().SetPosition(target->Position());
}

// The loop has no end of its own, so it must be stopped along with the component.
void WorldSpaceAttentionPointer::OnDestroy() { _bounce.Kill(); }

struct WorldSpaceAttentionPointerFields {
    static void Describe(engine::ClassBuilder<WorldSpaceAttentionPointer>& c) {
        using P = WorldSpaceAttentionPointer;
        c.Field("_animatedPointerTransform", &P::_animatedPointerTransform);
        c.Field("_animationOffset", &P::_animationOffset, glm::vec3(0.0f, 1.0f, 0.0f));
        c.Field("_animationDuration", &P::_animationDuration, 0.5f);
        c.Field("_animationEase", &P::_animationEase, engine::EaseSpec{engine::Ease::InOutSine});
        c.Field("_attentionText", &P::_attentionText);
    }
};

namespace {
// The comma operator runs these from left to right, so the base is registered before the class
// that names it as its base.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<WorldSpaceAttentionPointerBase, engine::Component>("WorldSpaceAttentionPointerBase",
                                                                         [](auto&) {}),
     engine::Register<WorldSpaceAttentionPointer, WorldSpaceAttentionPointerBase>(
         "WorldSpaceAttentionPointer", &WorldSpaceAttentionPointerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
