#pragma once
// The quest display: the current quest's text, image, progress text and bar, a preview button
// (the camera shows the target again) and a claim button shown once the quest is complete.
// It follows the quest system: on each quest begin it shows the quest (claimable at once when it
// begins already complete), refreshes with a short fill tween on progress, turns claimable on
// completion and hides on the claim. Every frame it writes its claim button's position as the
// origin of quest rewards.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Ease.h"
#include "engine/serialize/DesignerEvent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace barkeep {

class QuestBase;
struct QuestStatusEventArgs;

class UI_QuestDisplay : public engine::Component {
public:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    // Claims the shown quest when it is complete (the claim button).
    void Claim();
    bool IsClaimable() const { return _claimable; }
    // The shown quest's index in the chain, or -1.
    int QuestIndex() const { return _questIndex; }

    engine::DesignerEvent<> Shown;
    engine::DesignerEvent<> Hidden;
    engine::DesignerEvent<> BecameClaimable;
    engine::DesignerEvent<> Claimed;

    // For displays set up in code (tests, tools); content sets these through the registry.
    void Configure(engine::ui::Text* displayText, engine::ui::Text* progressText, engine::ui::Image* progressFill,
                   engine::SceneObject* displayObject, engine::SceneObject* claimObject, engine::ui::Button* claimButton) {
        _displayText = displayText;
        _progressText = progressText;
        _progressFill = progressFill;
        _displayObject = displayObject;
        _claimObject = claimObject;
        _claimButton = claimButton;
    }

private:
    friend struct UI_QuestDisplayFields;
    QuestBase* Quest() const;
    void OnQuestBegin(const QuestStatusEventArgs& args);
    void SetClaimable(bool claimable);
    void Refresh(bool animate);
    void OnQuestCompleted();
    void OnQuestClaimed();
    void StopListening();

    float _fillDuration = 0.1f;
    engine::EaseSpec _fillEase{engine::Ease::Linear};
    std::vector<engine::Handle<engine::ui::Image>> _questImages;
    engine::Handle<engine::ui::Image> _progressFill;
    engine::Handle<engine::ui::Text> _displayText;
    engine::Handle<engine::ui::Text> _progressText;
    engine::Handle<engine::SceneObject> _displayObject;
    engine::Handle<engine::SceneObject> _claimObject;
    engine::Handle<engine::ui::Button> _claimButton;
    engine::Handle<engine::ui::Button> _previewButton;

    int _questIndex = -1;
    bool _claimable = false;
    engine::tween::Tween _fillTween;
    engine::EventToken _beginToken;
    engine::EventToken _progressToken;
    engine::EventToken _completedToken;
    engine::EventToken _claimedToken;
    engine::EventToken _claimClickToken;
    engine::EventToken _previewClickToken;
};

}  // namespace barkeep
