#pragma once
// The panel under a single-resource payment zone: the asked resource's icon, the amount still
// missing (NumberFormatter with _numberFormat) and a fill of paid / asked. Each amount change
// redraws, the fill tweened over _fillDuration (set at once when 0). _collectingScaledObject
// scales up to _scale while someone pays, back to 1 when paying stops short of the asked amount,
// and to 0 when the zone completes, each times its own scale when the panel started (a world
// panel is scaled down to metres). The collector is the first one found in the parents.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace barkeep {

class ISingleResourceTypeCollector;

class ResourceObjectCollectorUI : public engine::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    ISingleResourceTypeCollector* Collector() const;

    // For panels set up in code (tests, tools); content sets these through the registry.
    void Configure(engine::ui::Image* fillImage, engine::ui::Image* resourceIcon,
                   engine::ui::Text* remainingAmountText, engine::Transform* collectingScaledObject);
    void SetFillDuration(float seconds) { _fillDuration = seconds; }
    void SetScaleDurations(float up, float down, float disappear) {
        _scaleUpDuration = up;
        _scaleDownDuration = down;
        _disappearDuration = disappear;
    }

private:
    friend struct ResourceObjectCollectorUIFields;
    void Draw(bool animate);
    void ScaleTo(float scale, float duration, engine::Ease ease);
    void HandleCollectStarted();
    void HandleCollectEnded();
    void HandleCollectCompleted();

    engine::Handle<engine::ui::Image> _fillImage;
    engine::Handle<engine::ui::Image> _resourceIcon;
    engine::Handle<engine::ui::Text> _remainingAmountText;
    engine::TransformRef _collectingScaledObject;
    std::string _numberFormat = "#.##";
    float _fillDuration = 0.0f;
    float _scale = 1.1f;
    float _scaleUpDuration = 0.5f;
    engine::Ease _scaleUpEase = engine::Ease::Linear;
    float _scaleDownDuration = 0.5f;
    engine::Ease _scaleDownEase = engine::Ease::Linear;
    float _disappearDuration = 0.5f;
    engine::Ease _disappearEase = engine::Ease::Linear;
    // The collector component, held by handle so a destroyed zone is never called.
    engine::Handle<engine::Component> _collector;

    glm::vec3 _restScale{1.0f};
    engine::tween::Tween _fillTween;
    engine::tween::Tween _scaleTween;
    bool _subscribed = false;
    engine::EventToken _amountToken, _startedToken, _endedToken, _completedToken;
};

}  // namespace barkeep
