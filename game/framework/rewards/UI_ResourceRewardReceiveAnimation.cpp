/*
 * Turns reward announcements into bursts of icons in two phases. OnResourceRewardReceived finds
 * the kind's point, makes sure its punch exists and starts RewardRoutine, which takes hidden icons
 * from the pool, reveals them one at a time and then sets up the moves with staggered delays. A
 * lease returns the icons when the routine is cut short; once a move runs, its completion callback
 * does that and restarts the punch. The map of points is shared by all instances, so objects are
 * kept as handles and looked up again after waiting.
 */
#include "game/framework/rewards/UI_ResourceRewardReceiveAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/rewards/RewardEventsChannel.h"
#include "game/framework/rewards/UI_ResourceImageObjectPool.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

namespace {

using IconHandle = engine::Handle<UI_ResourceImagePooledObject>;

void ReturnIcon(const IconHandle& handle) {
    UI_ResourceImagePooledObject* icon = handle.Get();
    if (icon && !icon->GetObject().IsDestroyPending()) icon->ReturnToPool();
}

// The icons of one reward that have not started flying; a routine that ends early (its object
// deactivated or destroyed) gives them back rather than leave them on the screen.
struct IconLease {
    std::vector<IconHandle> icons;
    size_t launched = 0;
    // Being a local of the coroutine, the lease is destroyed with the coroutine frame, so this
    // also runs when a routine is stopped in the middle of a wait.
    ~IconLease() {
        for (size_t i = launched; i < icons.size(); ++i) ReturnIcon(icons[i]);
    }
};

}  // namespace

UI_ResourceRewardReceiveAnimation::Holders& UI_ResourceRewardReceiveAnimation::ResourceGoPointHolders() {
    static Holders holders;
    return holders;
}

void UI_ResourceRewardReceiveAnimation::RegisterResourceIconPoint(barkeep::Resource* resource,
                                                                  engine::ui::RectTransform* rectTransform) {
    if (!resource || !rectTransform) {
        engine::Log::Error("UI_ResourceRewardReceiveAnimation: an icon point needs a resource kind and a rectangle");
        return;
    }
    Holders& holders = ResourceGoPointHolders();
    auto [it, added] = holders.try_emplace(engine::Handle<barkeep::Resource>(resource));
    // Punches are made with auto-kill off, so the old one has to be ended by hand before its entry
    // is overwritten.
    if (!added) it->second.Tween.Kill();
    it->second = RectTransformAndTween{engine::Handle<engine::ui::RectTransform>(rectTransform), {}};
}

void UI_ResourceRewardReceiveAnimation::UnregisterResourceIconPoint(barkeep::Resource* resource,
                                                                    engine::ui::RectTransform* rectTransform) {
    if (!resource) return;
    Holders& holders = ResourceGoPointHolders();
    auto it = holders.find(engine::Handle<barkeep::Resource>(resource));
    // If display A registers and then B for the same kind, A's later call finds B's rectangle here
    // and leaves the entry alone.
    if (it == holders.end() || it->second.RectTransform.Get() != rectTransform) return;
    it->second.Tween.Kill();
    holders.erase(it);
}

const UI_ResourceRewardReceiveAnimation::RectTransformAndTween* UI_ResourceRewardReceiveAnimation::FindResourceIconPoint(
    barkeep::Resource* resource) {
    if (!resource) return nullptr;
    Holders& holders = ResourceGoPointHolders();
    auto it = holders.find(engine::Handle<barkeep::Resource>(resource));
    // The pointer survives the adding of other kinds, since unordered_map does not move its
    // elements, but not the removal of this one.
    return it == holders.end() ? nullptr : &it->second;
}

int UI_ResourceRewardReceiveAnimation::IconCount(int amount) const {
    const float value = _iconCountByResourceAmountCurve.Evaluate(static_cast<float>(amount));
    if (!std::isfinite(value) || value <= 0.0f) return 0;
    // A burst is a handful of icons; a runaway curve must not take thousands from the pool.
    constexpr float kMostIcons = 200.0f;
    // Capping before rounding keeps the conversion within int range: a curve value of 2.5 gives 2
    // icons, 3.5 gives 4, 0.4 gives none and 5000 gives 200.
    return engine::RoundToEvenInt(std::min(value, kMostIcons));
}

void UI_ResourceRewardReceiveAnimation::OnEnable() {
    // A second subscription would overwrite the first token, leaving a listener that OnDisable
    // could not remove, and would show each reward twice.
    if (_subscribed) return;
    _rewardToken = RewardEventsChannel::ResourceRewardReceived().Subscribe(
        *this, [this](const ResourceRewardEventData& data) { OnResourceRewardReceived(data); });
    _subscribed = true;
}

void UI_ResourceRewardReceiveAnimation::OnDisable() {
    if (!_subscribed) return;
    RewardEventsChannel::ResourceRewardReceived().Unsubscribe(_rewardToken);
    _subscribed = false;
}

float UI_ResourceRewardReceiveAnimation::CanvasScaleFactor() const {
    // Without one set (a HUD template placed under a level's canvas cannot name it), the
    // canvas this animation sits under.
    if (const engine::ui::Canvas* canvas = _canvas.Get()) return canvas->ScaleFactor();
    for (const engine::Transform* t = &GetTransform(); t; t = t->Parent())
        if (const auto* canvas = t->Owner().GetComponent<engine::ui::Canvas>()) return canvas->ScaleFactor();
    return 1.0f;
}

void UI_ResourceRewardReceiveAnimation::OnResourceRewardReceived(const ResourceRewardEventData& eventData) {
    const auto& [resource, amount, position] = eventData;
    if (!resource) return;
    Holders& holders = ResourceGoPointHolders();
    auto it = holders.find(engine::Handle<barkeep::Resource>(resource));
    if (it == holders.end()) return;
    RectTransformAndTween& holder = it->second;
    engine::ui::RectTransform* target = holder.RectTransform.Get();
    if (!target) return;  // its display is gone without unregistering (its world ended)
    if (!holder.Tween.IsActive()) {
        holder.Tween = _goPointPunchTweenSettings.CreateTween(target->GetTransform());
        // Without auto-kill the finished punch stays available for the next icon, and the pause
        // keeps it still until one lands.
        holder.Tween.SetAutoKill(false);
        holder.Tween.Pause();
    }
    if (!GetObject().ActiveInHierarchy()) return;
    StartRoutine(RewardRoutine(engine::Handle<barkeep::Resource>(resource), amount, position,
                               engine::Handle<engine::ui::RectTransform>(target)));
}

// The arguments are taken by value because the coroutine outlives the call that starts it; a
// reference to the event data or to a map entry could be dead after the first wait.
engine::Routine UI_ResourceRewardReceiveAnimation::RewardRoutine(engine::Handle<barkeep::Resource> resource,
                                                                 int amount, glm::vec3 position,
                                                                 engine::Handle<engine::ui::RectTransform> target) {
    engine::tween::TweenSystem* tweens = RequireTweens("UI_ResourceRewardReceiveAnimation");
    if (!tweens) co_return;
    IconLease lease;
    for (UI_ResourceImagePooledObject* icon : UI_ResourceImageObjectPool::GetMany(resource.Get(), IconCount(amount), false))
        lease.icons.emplace_back(icon);

    // With the default radius of 50 and a canvas scale factor of 2, icons scatter up to 100 units
    // from the claim position.
    const float radius = _spawnRandomizationRadius * CanvasScaleFactor();
    for (const IconHandle& handle : lease.icons) {
        if (UI_ResourceImagePooledObject* icon = handle.Get()) {
            icon->SetVisible(true);
            engine::Transform& t = icon->GetTransform();
            const glm::vec3 ownScale = t.LocalScale();
            t.SetLocalScale(glm::vec3(0.0f));
            tweens->Scale(t.Owner(), ownScale, _iconScaleUpTweenSettings.Duration)
                .SetEase(_iconScaleUpTweenSettings.Ease, _iconScaleUpTweenSettings.EaseOvershoot);
            const glm::vec2 offset = engine::Random::InsideUnitCircle() * radius;
            t.SetPosition(position + glm::vec3(offset, 0.0f));
        }
        // Waits even for an icon that has vanished and after the last one, so 10 icons at 0.05
        // seconds take half a second before the first move.
        co_await engine::WaitSeconds{_spawnInterval};
    }

    engine::ui::RectTransform* goal = target.Get();
    if (!goal) co_return;  // the point went away while the icons appeared: the lease returns them
    // Sampled once for the whole burst; a point that moves later is not followed.
    const glm::vec3 destination = goal->WorldPosition();
    for (size_t i = 0; i < lease.icons.size(); ++i) {
        UI_ResourceImagePooledObject* icon = lease.icons[i].Get();
        if (!icon) continue;
        IconHandle flying = lease.icons[i];
        engine::tween::Tween move = _iconMoveTweenSettings.CreateTween(icon->GetTransform(), destination);
        if (!move.IsActive()) continue;  // no tween system: the lease returns it
        // The moves are made in this one pass and only their delays differ: at 0.05 seconds the
        // first leaves at once and the tenth after 0.45.
        move.SetDelay(static_cast<float>(i) * _startMoveInterval);
        // Captures handles and not this, so a flight can finish after the animation itself is
        // gone. The point is looked up again because it may have been replaced meanwhile, and a
        // different rectangle is not punched.
        move.OnComplete([flying, resource, target] {
            ReturnIcon(flying);
            RectTransformAndTween* holder = nullptr;
            auto& all = ResourceGoPointHolders();
            if (auto it = all.find(resource); it != all.end()) holder = &it->second;
            if (holder && holder->RectTransform == target) holder->Tween.Restart();
        });
        // A flight that dies early (its icon gone or taken back) is the pool's business now.
        lease.icons[i] = IconHandle{};
    }
    lease.launched = lease.icons.size();
}

struct UI_ResourceRewardReceiveAnimationFields {
    static void Describe(engine::ClassBuilder<UI_ResourceRewardReceiveAnimation>& c) {
        using A = UI_ResourceRewardReceiveAnimation;
        c.Field("_canvas", &A::_canvas);
        // These defaults repeat the member initialisers in the header; a change to one needs the
        // other.
        c.Field("_spawnRandomizationRadius", &A::_spawnRandomizationRadius, 50.0f);
        c.Field("_spawnInterval", &A::_spawnInterval, 0.05f);
        c.Field("_startMoveInterval", &A::_startMoveInterval, 0.05f);
        c.Field("_iconCountByResourceAmountCurve", &A::_iconCountByResourceAmountCurve);
        c.Field("_iconScaleUpTweenSettings", &A::_iconScaleUpTweenSettings);
        c.Field("_goPointPunchTweenSettings", &A::_goPointPunchTweenSettings);
        c.Field("_iconMoveTweenSettings", &A::_iconMoveTweenSettings);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UI_ResourceRewardReceiveAnimation, engine::Component>(
         "UI_ResourceRewardReceiveAnimation", &UI_ResourceRewardReceiveAnimationFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
