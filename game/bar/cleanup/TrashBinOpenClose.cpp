/*
 * Moves a bin's lid in answer to the bin's carrier events, or at once on a manual call. Both ways
 * end in ChangeAngle, which stops the running sequence and then either sets the lid's angles
 * directly or builds a new sequence kept in _sequence. _opened holds the wanted state and is set
 * before the animation plays, so it can be true while the lid is still turning.
 */
#include "game/bar/cleanup/TrashBinOpenClose.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/bar/cleanup/TrashBin.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void TrashBinOpenClose::OnEnable() {
    TrashBin* bin = _trashBin.Get();
    if (!bin) {
        VaskelLogger::LogError("TrashBinOpenClose: no trash bin is set; the lid never moves", this);
        return;
    }
    bin->CarrierTriggered().Subscribe(this, &TrashBinOpenClose::OpenTrashBinCap);
    bin->AllCarriersExited().Subscribe(this, &TrashBinOpenClose::CloseTrashBinCap);
}

void TrashBinOpenClose::OnDisable() {
    if (TrashBin* bin = _trashBin.Get()) {
        bin->CarrierTriggered().Unsubscribe(this, &TrashBinOpenClose::OpenTrashBinCap);
        bin->AllCarriersExited().Unsubscribe(this, &TrashBinOpenClose::CloseTrashBinCap);
    }
}

void TrashBinOpenClose::OpenManual() {
    _opened = true;
    ChangeAngle(_openAngle, true);
}

void TrashBinOpenClose::CloseManual() {
    _opened = false;
    ChangeAngle(_closeAngle, true);
}

void TrashBinOpenClose::OpenTrashBinCap() {
    // CarrierTriggered is raised for each qualifying carrier, so a second one coming to an open
    // bin must not replay the squash.
    if (_opened) return;
    _opened = true;
    ChangeAngle(_openAngle, false);
}

void TrashBinOpenClose::CloseTrashBinCap() {
    _opened = false;
    ChangeAngle(_closeAngle, false);
}

void TrashBinOpenClose::ChangeAngle(const glm::vec3& angles, bool manual) {
    engine::Transform* cap = _trashBinCapBone.Get();
    if (!cap) {
        VaskelLogger::LogError("TrashBinOpenClose: no lid transform is set", this);
        return;
    }
    // The old sequence has to stop first, or two sequences would drive the same lid and body.
    if (_sequence.IsActive()) _sequence.Kill(false);
    _sequence = {};
    engine::Transform* scaler = _trashBinScaler.Get();
    // A manual change does not ask for the tween system at all; an animated one that finds none
    // falls back to setting the angles at once.
    engine::tween::TweenSystem* tweens = manual ? nullptr : RequireTweens("TrashBinOpenClose");
    if (manual || !tweens) {
        cap->SetLocalEulerAngles(angles);
        if (scaler && !manual) scaler->SetLocalScale(glm::vec3(1.0f));
        return;
    }
    engine::Handle<engine::SceneObject> lid(cap->Owner());
    engine::tween::Sequence sequence = tweens->NewSequence();
    if (scaler) {
        engine::Handle<engine::SceneObject> body(scaler->Owner());
        sequence.Append(tweens->Scale(body, _scaleValue, _scaleDuration).SetEase(_scaleCurve));
        sequence.Append(tweens->LocalRotate(lid, angles, _tweenTime).SetEase(_capCurve));
        // Join runs the growth beside the lid's turn, so with the default times the change lasts
        // 0.1 s for the squash plus 0.25 s for the lid, 0.35 s in all.
        sequence.Join(tweens->Scale(body, 1.0f, _scaleDuration).SetEase(_scaleCurve));
    } else {
        sequence.Append(tweens->LocalRotate(lid, angles, _tweenTime).SetEase(_capCurve));
    }
    sequence.SetTarget(GetObject().Id());
    _sequence = sequence;
}

}  // namespace barkeep
