#pragma once
// One quest of the chain: a designer record held by the quest system. It is activated (pointer
// and camera preview on its target, counting starts), completes when its condition is met, and is
// claimed (by the player's button or automatically), which may grant a reward through its claim
// handler. Concrete kinds count their own gameplay events; see the files next to this one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/serialize/DesignerEvent.h"
#include "game/framework/attention/AttentionCameraSettings.h"
#include "game/framework/attention/AttentionPointerSettings.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

class QuestSystem;

enum class QuestStatus : std::int32_t { Started = 0, Completed = 1 };
enum class AttentionFlags : std::int32_t { FirstTime = 1, Preview = 2, FirstTimeAndPreview = 3 };

struct QuestAttentionTargetData {
    AttentionFlags CameraAttentionFlags = AttentionFlags::FirstTimeAndPreview;
    std::vector<AttentionCameraSettings> CameraSettings{AttentionCameraSettings{}};
    bool HasPointerAttention = true;
    bool IsUI = false;
    AttentionPointerSettings PointerSettings;
    UI_AttentionPointerSettings UIPointerSettings;

    bool HasCameraAttention() const { return static_cast<int>(CameraAttentionFlags) != 0; }
};

class IQuestClaimHandler {
public:
    virtual ~IQuestClaimHandler() = default;
    virtual void Claim() = 0;
};

// Adds `_amount` of `_resource` to the wallet, then announces the reward so its icons fly from
// the quest display's claim button to the kind's wallet display.
class QuestClaimHandler_ResourceReward : public IQuestClaimHandler {
public:
    void Claim() override;
    void Configure(barkeep::Resource* resource, int amount) {
        _resource = resource;
        _amount = amount;
    }

private:
    friend struct QuestBaseFields;
    engine::Handle<barkeep::Resource> _resource;
    int _amount = 0;
};

class QuestBase {
public:
    QuestBase() = default;
    virtual ~QuestBase() = default;
    QuestBase(const QuestBase&) = delete;
    QuestBase& operator=(const QuestBase&) = delete;

    engine::DesignerEvent<> OnPausedQuestSystem;
    engine::DesignerEvent<> OnActivated;
    engine::DesignerEvent<> OnCompleted;
    engine::DesignerEvent<> OnProgressChanged;
    engine::DesignerEvent<> OnClaimed;
    std::string Sprite;
    std::string QuestId;
    std::string EventGroupId;
    std::string QuestText;
    bool SaveOnComplete = true;
    bool PauseQuestSystemBeforeBegin = false;
    bool IsPaused = false;

    virtual bool IsCompleted() const = 0;
    virtual std::string GetProgressString() const = 0;
    virtual float GetProgress() const = 0;
    virtual void Claim();
    virtual void Activate();
    virtual void Preview(bool activating);
    virtual void Complete();
    virtual void CameraPreview(bool activating);
    virtual void SetPointer();
    virtual void ClearPointer();
    virtual void AllowCameraPreview() { _cameraPreviewAllowed = true; }
    virtual void DisallowCameraPreview() { _cameraPreviewAllowed = false; }
    virtual void Update() {}
    virtual void Load(QuestSystem& /*system*/) {}
    virtual void Save(QuestSystem& /*system*/) {}

    bool AutoClaim() const { return _autoClaim; }
    QuestAttentionTargetData& AttentionTargetData() { return _attentionTargetData; }
    const QuestAttentionTargetData& AttentionTargetData() const { return _attentionTargetData; }
    // For quests set up in code (tests, tools); content sets these through the registry.
    void SetAutoClaim(bool autoClaim) { _autoClaim = autoClaim; }
    void SetClaimHandler(std::shared_ptr<IQuestClaimHandler> handler) { _claimHandler = std::move(handler); }

protected:
    friend struct QuestBaseFields;
    bool _autoClaim = false;
    QuestAttentionTargetData _attentionTargetData;
    std::shared_ptr<IQuestClaimHandler> _claimHandler;
    bool _cameraPreviewAllowed = true;
};

}  // namespace barkeep
