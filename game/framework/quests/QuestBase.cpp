/*
 * Takes a quest from activation to reward and gives the counting kinds their shared counter.
 * Activate sets the pointer and queues camera shots; Complete removes the pointer and may run
 * straight into Claim, which passes the grant to the claim handler. For counters, SetCount leads
 * from a gameplay event to Complete. Load has to precede Activate, because Preview asks
 * IsCompleted whether anything is left to show.
 */
#include "game/framework/quests/QuestBase.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/attention/AttentionCamera.h"
#include "game/framework/attention/AttentionPointer.h"
#include "game/framework/formatting/TextFormat.h"
#include "game/framework/quests/QuestRewardPosition.h"
#include "game/framework/quests/QuestSystem.h"
#include "game/framework/quests/SavedCounterQuestBase.h"
#include "game/framework/rewards/RewardEventsChannel.h"

namespace barkeep {

// An unset resource ends the claim with no grant and no event. A zero amount skips Add but is
// still announced.
void QuestClaimHandler_ResourceReward::Claim() {
    barkeep::Resource* resource = _resource.Get();
    if (!resource) return;
    if (_amount != 0) resource->Add(_amount);  // the kind raises its own change event
    RewardEventsChannel::RaiseResourceRewardReceivedEvent(
        ResourceRewardEventData(resource, _amount, QuestRewardPosition::WorldPosition));
}

void QuestBase::Activate() {
    Preview(true);
    OnActivated.Invoke();
}

// Activation shows nothing for a completed quest. A plain preview (false) skips that test and
// leaves the pointer alone.
void QuestBase::Preview(bool activating) {
    if (activating && IsCompleted()) return;
    if (activating) SetPointer();
    CameraPreview(activating);
}

// FirstTime (1) passes on activation, Preview (2) on a plain preview. With flags 1 a preview gives
// 1 & 2 = 0 and queues nothing; flags 3 pass both.
void QuestBase::CameraPreview(bool activating) {
    if (!_cameraPreviewAllowed) return;
    const int flags = static_cast<int>(_attentionTargetData.CameraAttentionFlags);
    const int wanted = activating ? static_cast<int>(AttentionFlags::FirstTime) : static_cast<int>(AttentionFlags::Preview);
    if ((flags & wanted) == 0) return;
    AttentionCamera* camera = AttentionCamera::Instance();
    const std::vector<AttentionCameraSettings>& shots = _attentionTargetData.CameraSettings;
    if (!camera || shots.empty()) return;
    // Locked before queueing, so a callback that runs during the loop is not undone. Previews
    // asked for meanwhile are dropped.
    DisallowCameraPreview();
    for (size_t i = 0; i < shots.size(); ++i) {
        // With three shots, i = 2 alone carries the callback. It captures this, so the quest has
        // to outlive the queued shot.
        if (i + 1 == shots.size()) camera->EnqueueAttentionTarget(shots[i], [this] { AllowCameraPreview(); });
        else camera->EnqueueAttentionTarget(shots[i]);
    }
    // A refused last shot (no target) would never give previews back.
    if (camera->QueuedCount() == 0 && !AttentionCamera::HasAttention()) AllowCameraPreview();
}

void QuestBase::SetPointer() {
    if (!_attentionTargetData.HasPointerAttention) return;
    // A quest without a target has nothing to point at (the chain's waiting steps, for one).
    if (_attentionTargetData.IsUI ? !_attentionTargetData.UIPointerSettings.TargetTransform
                                  : !_attentionTargetData.PointerSettings.TargetTransform)
        return;
    if (_attentionTargetData.IsUI) UI_AttentionPointer::SetTarget(_attentionTargetData.UIPointerSettings);
    else AttentionPointer::SetTarget(_attentionTargetData.PointerSettings);
}

void QuestBase::ClearPointer() {
    if (!_attentionTargetData.HasPointerAttention) return;
    if (_attentionTargetData.IsUI) UI_AttentionPointer::ClearTarget();
    else AttentionPointer::ClearTarget();
}

// With _autoClaim the claim happens inside this call: when it returns to an override, the
// OnClaimed listeners have run and the chain may already stand on the next quest.
void QuestBase::Complete() {
    ClearPointer();
    OnCompleted.Invoke();
    if (_autoClaim) Claim();
}

// Listeners run before the handler, so the quest system has advanced the chain, and uploaded its
// position if SaveOnComplete is set, before the reward is granted.
void QuestBase::Claim() {
    OnClaimed.Invoke();
    if (_claimHandler) _claimHandler->Claim();
}

// The latch is set before Complete, so a SetCount made by a completion listener cannot complete
// the quest again. With a maximum of 3, going from 2 to 3 raises progress and completes; going on
// to 4 just raises progress.
void SavedCounterQuestBase::SetCount(int count) {
    _saveData.Count = count;
    OnProgressChanged.Invoke();
    if (IsCompleted() && !_completed) {
        _completed = true;
        Complete();
    }
}

std::string SavedCounterQuestBase::GetProgressString() const {
    return TextFormat::Format("{0}/{1}", _saveData.Count, _maxCount);
}

// A maximum of 0 or less reads as full, which agrees with IsCompleted at count 0 and avoids
// dividing by zero. A count of 4 out of 3 is stored as it is and capped to 1 here.
float SavedCounterQuestBase::GetProgress() const {
    if (_maxCount <= 0) return 1.0f;
    const float progress = static_cast<float>(_saveData.Count) / static_cast<float>(_maxCount);
    return progress > 1.0f ? 1.0f : progress;
}

// A missing record keeps the count in memory, and a negative one loads as 0. A full count sets the
// latch without calling Complete, so later SetCount calls do not complete the quest either.
void SavedCounterQuestBase::Load(QuestSystem& system) {
    CounterSaveData saved;
    if (system.TryLoadData(saved)) _saveData.Count = saved.Count < 0 ? 0 : saved.Count;
    _completed = IsCompleted();
}

void SavedCounterQuestBase::Save(QuestSystem& system) { system.SaveData(_saveData); }

// A friend of the classes, so it can name their protected and private members. The defaults given
// here match the header's initializers and should change with them.
struct QuestBaseFields {
    static void DescribeTarget(engine::ClassBuilder<QuestAttentionTargetData>& c) {
        QuestAttentionTargetData d;
        c.Field("CameraAttentionFlags", &QuestAttentionTargetData::CameraAttentionFlags, d.CameraAttentionFlags);
        c.Field("CameraSettings", &QuestAttentionTargetData::CameraSettings);
        c.Field("HasPointerAttention", &QuestAttentionTargetData::HasPointerAttention, true);
        c.Field("IsUI", &QuestAttentionTargetData::IsUI, false);
        c.Field("PointerSettings", &QuestAttentionTargetData::PointerSettings);
        c.Field("UIPointerSettings", &QuestAttentionTargetData::UIPointerSettings);
    }
    static void DescribeReward(engine::ClassBuilder<QuestClaimHandler_ResourceReward>& c) {
        c.Field("_resource", &QuestClaimHandler_ResourceReward::_resource);
        c.Field("_amount", &QuestClaimHandler_ResourceReward::_amount);
    }
    static void DescribeBase(engine::ClassBuilder<QuestBase>& c) {
        using Q = QuestBase;
        c.Field("OnPausedQuestSystem", &Q::OnPausedQuestSystem);
        c.Field("OnActivated", &Q::OnActivated);
        c.Field("OnCompleted", &Q::OnCompleted);
        c.Field("OnProgressChanged", &Q::OnProgressChanged);
        c.Field("OnClaimed", &Q::OnClaimed);
        c.Field("Sprite", &Q::Sprite);
        c.Field("QuestId", &Q::QuestId);
        c.Field("EventGroupId", &Q::EventGroupId);
        c.Field("QuestText", &Q::QuestText);
        c.Field("SaveOnComplete", &Q::SaveOnComplete, true);
        c.Field("PauseQuestSystemBeforeBegin", &Q::PauseQuestSystemBeforeBegin, false);
        c.Field("_autoClaim", &Q::_autoClaim, false);
        c.Field("_attentionTargetData", &Q::_attentionTargetData);
        c.Field("_claimHandler", &Q::_claimHandler);
        c.Field("_cameraPreviewAllowed", &Q::_cameraPreviewAllowed, true);
    }
    static void DescribeCounter(engine::ClassBuilder<SavedCounterQuestBase>& c) {
        c.Field("_maxCount", &SavedCounterQuestBase::_maxCount, 1);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<QuestAttentionTargetData>("QuestAttentionTargetData", &QuestBaseFields::DescribeTarget),
     engine::Register<QuestBase>("QuestBase", &QuestBaseFields::DescribeBase),
     engine::Register<SavedCounterQuestBase, QuestBase>("SavedCounterQuestBase", &QuestBaseFields::DescribeCounter),
     engine::Register<QuestClaimHandler_ResourceReward, IQuestClaimHandler>("QuestClaimHandler_ResourceReward",
                                                                              &QuestBaseFields::DescribeReward),
     true);
}  // namespace

}  // namespace barkeep
