/*
 * Shows and hides a warning label by running one prepared tween sequence in either direction. The
 * sequence is built once at start, left paused, and replayed for each warning. The text travels
 * separately: it is stored and set on the label before playing, then set again by the sequence's
 * callback once the pop-up is active.
 */
#include "game/framework/carrying/ResourceCarrierWarning.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void ResourceCarrierWarning::Configure(engine::SceneObject* popUp, engine::ui::CanvasGroup* canvasGroup,
                                       engine::ui::Text* text) {
    _popUp = popUp;
    _canvasGroup = canvasGroup;
    _text = text;
}

void ResourceCarrierWarning::OnStart() { PrepareSequence(); }

void ResourceCarrierWarning::OnDestroy() {
    // The sequence was made to outlive its own completion, so it has to be ended explicitly here.
    if (_popUpSequence.IsActive()) _popUpSequence.Kill();
}

void ResourceCarrierWarning::PrepareSequence() {
    engine::SceneObject* popUp = _popUp.Get();
    if (!popUp) {
        VaskelLogger::LogError("ResourceCarrierWarning: no pop-up object is set", this);
        return;
    }
    engine::tween::TweenSystem* tweens = RequireTweens("ResourceCarrierWarning");
    if (!tweens) return;
    _popUpSequence = tweens->NewSequence();
    // The callback keeps handles and not raw pointers, because the tween system may run it after
    // the pop-up or this component has gone.
    engine::Handle<engine::SceneObject> popUpHandle(popUp);
    engine::Handle<ResourceCarrierWarning> self(this);
    _popUpSequence.InsertCallback(0.0f, [popUpHandle, self] {
        engine::SceneObject* o = popUpHandle.Get();
        if (!o) return;
        // Flips the state where a fixed value could serve only one direction: a pop-up that begins
        // inactive is switched on by the forward run and off again by the backward run.
        o->SetActive(!o->ActiveSelf());
        // A label first activated just now has taken its authored text: show the warning's.
        if (ResourceCarrierWarning* warning = self.Get(); warning && o->ActiveSelf())
            if (engine::ui::Text* label = warning->_text.Get()) label->SetText(warning->_lastText);
    });
    _popUpSequence.Append(_objectPunchScaleSettings.CreateTween(popUp->GetTransform()));
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        engine::Handle<engine::ui::CanvasGroup> groupHandle(group);
        auto getter = [groupHandle] { return groupHandle ? groupHandle->Alpha() : 0.0f; };
        auto setter = [groupHandle](float alpha) {
            if (engine::ui::CanvasGroup* g = groupHandle.Get()) g->SetAlpha(alpha);
        };
        // Sets the fade's starting point now, so the group is not seen at its authored alpha
        // before the first frame of the tween.
        group->SetAlpha(0.0f);
        // Joined and not appended, so the fade runs beside the punch instead of after it, and it
        // borrows the punch's duration to end with it.
        _popUpSequence.Join(
            tweens->To(getter, setter, 1.0f, _objectPunchScaleSettings.Duration).ChangeStartValue(0.0f));
    }
    // A finished sequence would otherwise be discarded, leaving nothing to play backwards or to
    // use for the next warning.
    _popUpSequence.SetAutoKill(false);
    _popUpSequence.SetLink([self = engine::Handle<ResourceCarrierWarning>(this)] { return self.IsAlive(); });
    // Holds the sequence at its beginning until the first warning; otherwise the pop-up would
    // appear on its own at start.
    _popUpSequence.Pause();
}

void ResourceCarrierWarning::StartWarning(const std::string& text) {
    // Stored before playing, because the sequence's callback reads it when the pop-up becomes
    // active.
    _lastText = text;
    if (engine::ui::Text* label = _text.Get()) label->SetText(text);
    if (_popUpSequence.IsActive()) _popUpSequence.PlayForward();
    else
        VaskelLogger::LogDebug("carrier warning: " + text, this);  // no pop-up to show it: a trace
}

void ResourceCarrierWarning::ResetPopUp() {
    if (_popUpSequence.IsActive()) _popUpSequence.PlayBackwards();
}

}  // namespace barkeep
