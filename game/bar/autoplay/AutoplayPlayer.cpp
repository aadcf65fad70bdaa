#include "game/bar/autoplay/AutoplayPlayer.h"

#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/Input.h"
#include "game/bar/autoplay/AutoplayHiring.h"
#include "game/bar/autoplay/AutoplayToilets.h"
#include "game/bar/autoplay/AutoplayFights.h"
#include "game/bar/autoplay/AutoplayQuests.h"
#include "game/bar/cleanup/DishWasher.h"
#include "game/bar/cleanup/TrashBin.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/resourcing/ResourceConverter.h"
#include "game/bar/resourcing/ResourceGiver.h"
#include "game/bar/resourcing/ResourceSpawner.h"
#include "game/bar/tables/SeatBase.h"
#include "game/bar/tables/TableBase.h"
#include "game/framework/resourceobjects/BarResource.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"
#include "game/framework/collecting/BasicResourceObjectCollector.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/stacks/ResourceStacks.h"

namespace barkeep {

namespace {
bool gActiveEverywhere = false;
AutoplayPlayer::Tally gTally;
// How much nearer another money pile must be before the player turns away from the one it heads for.
constexpr float kKeepPileMargin = 1.0f;
// A pointer id no mouse or finger of the window uses.
constexpr int kAutoplayPointer = 77;

// Where a zone's trigger box is, in the world: a carrier must stand inside it.
glm::vec3 ZoneCenter(const engine::Component& zone) {
    const engine::Transform& t = zone.GetTransform();
    if (const auto* box = zone.GetObject().GetComponent<engine::BoxCollider>()) {
        return t.Position() + t.Rotation() * (box->Center() * t.LossyScale());
    }
    return t.Position();
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The live element nearest to `here` by the point `place` gives it; `place` returns nothing for
// an element that does not qualify.
template <class T, class Place>
const T* Nearest(const std::vector<engine::Handle<T>>& list, const glm::vec3& here, Place place) {
    const T* nearest = nullptr;
    float best = 0.0f;
    for (const auto& handle : list) {
        const T* item = handle.Get();
        const std::optional<glm::vec3> point = item ? place(*item) : std::nullopt;
        if (!point) continue;
        const float d = FlatDistance(here, *point);
        if (nearest == nullptr || d < best) {
            nearest = item;
            best = d;
        }
    }
    return nearest;
}

// The nearest table with used glasses on it.
const TableBase* NearestDirtyTable(const BarManager& bar, const glm::vec3& here) {
    return Nearest(bar.Tables(), here, [](const TableBase& table) -> std::optional<glm::vec3> {
        if (!table.TableHasDirtyResources()) return std::nullopt;
        return table.TriggerPoint();
    });
}

// Seats waiting for a drink of this kind.
int SeatsAskingFor(const BarManager& bar, const BarResource* drink) {
    int asking = 0;
    for (const auto& table : bar.Tables()) {
        if (!table) continue;
        for (const auto& seat : table->Seats())
            if (seat && seat->NeedsResource && seat->RequestedDrink() == drink) ++asking;
    }
    return asking;
}

// The nearest dishwasher: a person walks to the one close by (and the game's random sequence
// stays the game's own).
const DishWasher* NearestDishwasher(const BarManager& bar, const glm::vec3& here) {
    return Nearest(bar.Dishwashers(), here,
                   [](const DishWasher& washer) -> std::optional<glm::vec3> { return ZoneCenter(washer); });
}
const TrashBin* NearestTrashBin(const BarManager& bar, const glm::vec3& here) {
    return Nearest(bar.TrashBins(), here,
                   [](const TrashBin& bin) -> std::optional<glm::vec3> { return ZoneCenter(bin); });
}

bool IsOpen(const BasicResourceObjectCollector* zone) {
    return zone && zone->GetObject().ActiveInHierarchy() && zone->Enabled() && !zone->IsCollectedIncludingPending();
}

int Wallet(const BasicResourceObjectCollector& zone) {
    const Resource* resource = zone.Resource();
    return resource ? resource->Amount() : 0;
}
}  // namespace

void AutoplayPlayer::SetActiveEverywhere(bool active) {
    gActiveEverywhere = active;
    gTally = {};
}
const AutoplayPlayer::Tally& AutoplayPlayer::Arrivals() { return gTally; }

const char* AutoplayPlayer::GoalName(Goal goal) {
    switch (goal) {
        case Goal::None: return "idle";
        case Goal::TakeFullGlasses: return "machine output";
        case Goal::FetchEmptyGlasses: return "glass spawner";
        case Goal::FillMachine: return "machine input";
        case Goal::ServeTable: return "tables";
        case Goal::CollectMoney: return "money";
        case Goal::ClearTable: return "used glasses";
        case Goal::Dishwasher: return "dishwasher";
        case Goal::TrashBin: return "trash bin";
        case Goal::PayZone: return "payment zone";
        case Goal::BuyUpgrade: return "upgrade stand";
        case Goal::CleanToilet: return "dirty toilet";
        case Goal::SlapAngry: return "angry customer";
        case Goal::RepairTable: return "broken table";
        case Goal::FollowPointer: return "quest pointer";
    }
    return "?";
}
bool AutoplayPlayer::ActiveEverywhere() { return gActiveEverywhere; }

bool AutoplayPlayer::IsActive() const { return _active || gActiveEverywhere; }

void AutoplayPlayer::OnDisable() { Release(); }

void AutoplayPlayer::OnUpdate() {
    if (!IsActive()) return;
    AutoplayQuests::ClaimCompleted();
    ResourceCarrierPlayer* carrier = _carrier.Get();
    if (carrier == nullptr) carrier = GetObject().GetComponent<ResourceCarrierPlayer>();
    BarManager* bar = BarManager::Instance();
    if (carrier == nullptr || bar == nullptr) {
        Release();
        return;
    }
    glm::vec3 target{0.0f};
    const Goal chosen = ChooseGoal(*bar, *carrier, target);
    goal_ = chosen;
    target_ = target;
    gTally.lastGoal = static_cast<int>(goal_);
    gTally.lastPosition = GetTransform().Position();
    gTally.lastTarget = target_;
    if (goal_ == Goal::None) {
        Release();
        steering_ = glm::vec2(0.0f);
        return;
    }
    steering_ = SteerTowards(target_);
    gTally.lastSteering = steering_;
    if (steering_ == glm::vec2(0.0f)) {
        if (pressed_) ++gTally.arrivals[static_cast<int>(goal_)];
        Release();
    } else {
        Press(steering_);
    }
}

AutoplayPlayer::Goal AutoplayPlayer::ChooseGoal(const BarManager& bar, const ResourceCarrierPlayer& carrier,
                                                glm::vec3& target) {
    const glm::vec3 here = GetTransform().Position();
    const Goal previous = goal_;
    // Paying a zone: stand in it until it completes or the wallet runs dry.
    if (previous == Goal::PayZone) {
        if (const BasicResourceObjectCollector* zone = payZone_.Get(); zone && KeepsPaying(*zone)) {
            target = ZoneCenter(*zone);
            return Goal::PayZone;
        }
        payZone_ = nullptr;
    }
    if (previous == Goal::BuyUpgrade && upgrades_.KeepsBuying()) {
        target = upgrades_.Target();
        return Goal::BuyUpgrade;
    }
    // Anger first: slap an angry customer near by, repair a broken table (AutoplayFights).
    if (const auto fights = AutoplayFights::Choose(bar, here, target); fights != AutoplayFights::Choice::None)
        return fights == AutoplayFights::Choice::Slap ? Goal::SlapAngry : Goal::RepairTable;
    // Dirty glasses first: the tray cannot take drinks while they are on it. Every table's used
    // glasses are gathered before the walk to the dishwasher, as long as the tray has room.
    for (const auto& spawner : bar.ResourceSpawners()) {
        if (spawner && carrier.HasResource(spawner->Resource(), ResourceState::Dirty)) {
            if (const TableBase* table = carrier.CapacityIsFull() ? nullptr : NearestDirtyTable(bar, here)) {
                target = table->TriggerPoint();
                return Goal::ClearTable;
            }
            if (const DishWasher* washer = NearestDishwasher(bar, here)) {
                target = ZoneCenter(*washer);
                return Goal::Dishwasher;
            }
            if (const TrashBin* bin = NearestTrashBin(bar, here)) {
                target = ZoneCenter(*bin);
                return Goal::TrashBin;
            }
        }
    }
    // At the machine's output: wait for as many drinks as seats ask for while more are coming,
    // rather than walking every glass over on its own.
    if (previous == Goal::TakeFullGlasses && !carrier.CapacityIsFull()) {
        for (const auto& converter : bar.ResourceConverters()) {
            if (!converter || !(converter->HasResourceToGive() || converter->IsConverting())) continue;
            BarResource* drink = converter->ConvertedResourceExample();
            if (carrier.GetObjectCountByResource(drink, ResourceState::Full) < SeatsAskingFor(bar, drink)) {
                target = converter->ResourceGivePoint();
                return Goal::TakeFullGlasses;
            }
        }
    }
    // Full glasses on the tray: the seat that has waited longest for its drink.
    for (const auto& converter : bar.ResourceConverters()) {
        if (!converter || !carrier.HasResource(converter->ConvertedResourceExample(), ResourceState::Full)) continue;
        // Among tables with a seat asking for this drink, the one whose wait scores highest.
        const TableBase* best = nullptr;
        float bestScore = -1.0f;
        for (const auto& table : bar.Tables()) {
            if (!table) continue;
            bool asks = false;
            for (const auto& seat : table->Seats()) {
                asks = asks || (seat && seat->NeedsResource && seat->RequestedDrink() == converter->ConvertedResourceExample());
            }
            const float score = table->GetNeedabilityScoreForDrinks();
            if (asks && score > bestScore) {
                bestScore = score;
                best = table.Get();
            }
        }
        if (best != nullptr) {
            target = best->TriggerPoint();
            return Goal::ServeTable;
        }
    }
    if (autoplay_toilets::DirtyToilet(bar, GetObject(), here, target)) return Goal::CleanToilet;
    if (upgrades_.Choose(GetWorld(), engine::Time::DeltaTime(), zones_)) {
        target = upgrades_.Target();
        return Goal::BuyUpgrade;
    }
    // Money enough for the next zone: go and pay it before the next round.
    if (BasicResourceObjectCollector* zone = ZoneToPay()) {
        payZone_ = zone;
        target = ZoneCenter(*zone);
        return Goal::PayZone;
    }
    // At the glass shelf: fill the tray while the shelf has glasses, then walk to the machine.
    if (previous == Goal::FetchEmptyGlasses && !carrier.CapacityIsFull()) {
        for (const auto& spawner : bar.ResourceSpawners()) {
            const ResourceGiver* giver = spawner ? spawner->Giver() : nullptr;
            if (giver && giver->HasObject() && carrier.HasResource(spawner->Resource(), ResourceState::Empty)) {
                target = spawner->ResourceGivePoint();
                return Goal::FetchEmptyGlasses;
            }
        }
    }
    // Empty glasses on the tray: the machine that has room for them.
    for (const auto& converter : bar.ResourceConverters()) {
        if (converter && converter->HasSpace() &&
            carrier.HasResource(converter->ReceivableResource(), ResourceState::Empty)) {
            target = converter->ResourceReceivePoint();
            return Goal::FillMachine;
        }
    }
    // Money piles on the tables, nearest first. The pile already headed for keeps its place unless
    // another is clearly nearer: halfway between two piles the choice would flip every frame.
    const TableBase* richest = nullptr;
    float nearest = 1e9f;
    for (const auto& table : bar.Tables()) {
        const MultiColumnResourceStack* money = table ? table->MoneyStack() : nullptr;
        if (money == nullptr || money->ObjectCount() == 0) continue;
        float d = FlatDistance(here, money->GetTransform().Position());
        if (table.Get() == moneyTable_.Get()) d -= kKeepPileMargin;
        if (d < nearest) {
            nearest = d;
            richest = table.Get();
        }
    }
    moneyTable_ = engine::Handle<TableBase>(richest);
    const bool trayEmpty = !carrier.HasResource();
    if (trayEmpty) {
        for (const auto& converter : bar.ResourceConverters()) {
            if (converter && converter->HasResourceToGive()) {
                target = converter->ResourceGivePoint();
                return Goal::TakeFullGlasses;
            }
        }
    }
    if (richest != nullptr) {
        // From the service side: seated customers block the way round the table.
        target = richest->TriggerPoint();
        return Goal::CollectMoney;
    }
    if (autoplay_toilets::LineMoney(bar, here, target)) return Goal::CollectMoney;
    if (const DishWasher* washer = NearestDishwasher(bar, here)) {
        const MultiColumnResourceStack* pay = washer->MoneyStack();
        if (pay != nullptr && pay->ObjectCount() > 0) {
            target = ZoneCenter(*pay);
            return Goal::CollectMoney;
        }
    }
    // Used glasses left on the tables: pick them up, then the dishwasher takes them.
    if (!carrier.CapacityIsFull()) {
        for (const auto& table : bar.Tables()) {
            if (table && table->TableHasDirtyResources()) {
                target = table->TriggerPoint();
                return Goal::ClearTable;
            }
        }
    }
    if (trayEmpty) {
        for (const auto& converter : bar.ResourceConverters()) {
            if (!converter || !converter->HasSpace()) continue;
            for (const auto& spawner : bar.ResourceSpawners()) {
                if (spawner && spawner->Resource() == converter->ReceivableResource()) {
                    target = spawner->ResourceGivePoint();
                    return Goal::FetchEmptyGlasses;
                }
            }
        }
    }
    if (AutoplayQuests::PointerTarget(target)) return Goal::FollowPointer;
    return Goal::None;
}

bool AutoplayPlayer::KeepsPaying(const BasicResourceObjectCollector& zone) const {
    return IsOpen(&zone) && Wallet(zone) > 0;
}

BasicResourceObjectCollector* AutoplayPlayer::ZoneToPay() {
    zoneScanTimer_ -= engine::Time::DeltaTime();
    if (zoneScanTimer_ <= 0.0f) {
        zoneScanTimer_ = _zoneScanInterval;
        std::vector<BasicResourceObjectCollector*> found;
        GetWorld().FindAll(found);
        zones_.assign(found.begin(), found.end());
    }
    BasicResourceObjectCollector* cheapest = nullptr;
    for (const auto& handle : zones_) {
        BasicResourceObjectCollector* zone = handle.Get();
        if (!IsOpen(zone) || !AutoplayQuests::MayPay(zone->GetObject())) continue;
        if (AutoplayQuests::IsQuestTarget(zone->GetObject())) {  // the zone the quest points at comes first
            cheapest = zone;
            break;
        }
        if (AutoplayHiring::Prefers(*zone, cheapest)) cheapest = zone;
    }
    if (!cheapest) return nullptr;
    const float asked = static_cast<float>(cheapest->RemainingValueIncludingPending());
    return static_cast<float>(Wallet(*cheapest)) >= asked * _payShare ? cheapest : nullptr;
}

glm::vec2 AutoplayPlayer::SteerTowards(const glm::vec3& target) {
    const glm::vec3 here = GetTransform().Position();
    if (FlatDistance(here, target) < _arriveDistance) return glm::vec2(0.0f);
    glm::vec3 next = target;
    if (auto nav = engine::nav::NavigationSystem::For(GetWorld()); nav && nav->Mesh() && nav->Mesh()->Valid()) {
        nav->Mesh()->FindPath(here, target, path_);
        // corners[0] is where we stand; head for the first corner that is not.
        for (size_t i = 1; i < path_.corners.size(); ++i) {
            if (FlatDistance(here, path_.corners[i]) > 0.1f) {
                next = path_.corners[i];
                break;
            }
        }
    }
    glm::vec2 d(next.x - here.x, next.z - here.z);
    const float length = glm::length(d);
    if (length < 1e-4f) return glm::vec2(0.0f);
    // The camera looks along +z: screen right is world +x and screen up is world +z.
    return d / length;
}

void AutoplayPlayer::Press(const glm::vec2& direction) {
    if (!pressed_) {
        engine::ui::Input::FeedPointer(engine::ui::PointerAction::Down, kAutoplayPointer, _pressPoint);
        pressed_ = true;
        return;  // the joystick appears at the press; the drag follows next frame
    }
    engine::ui::Input::FeedPointer(engine::ui::PointerAction::Move, kAutoplayPointer,
                                   _pressPoint + direction * _dragPixels);
}

void AutoplayPlayer::Release() {
    if (!pressed_) return;
    engine::ui::Input::FeedPointer(engine::ui::PointerAction::Up, kAutoplayPointer, _pressPoint);
    pressed_ = false;
}

struct AutoplayPlayerFields {
    static void Describe(engine::ClassBuilder<AutoplayPlayer>& c) {
        c.Field("_active", &AutoplayPlayer::_active, false);
        c.Field("_carrier", &AutoplayPlayer::_carrier);
        c.Field("_pressPoint", &AutoplayPlayer::_pressPoint, glm::vec2(360.0f, 320.0f));
        c.Field("_dragPixels", &AutoplayPlayer::_dragPixels, 100.0f);
        c.Field("_arriveDistance", &AutoplayPlayer::_arriveDistance, 0.35f);
        c.Field("_payShare", &AutoplayPlayer::_payShare, 0.8f);
        c.Field("_zoneScanInterval", &AutoplayPlayer::_zoneScanInterval, 1.0f);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<AutoplayPlayer, engine::Component>("AutoplayPlayer", &AutoplayPlayerFields::Describe), true);
}  // namespace

}  // namespace barkeep
