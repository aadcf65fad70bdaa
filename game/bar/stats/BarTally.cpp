/*
 * Turns class-wide game events into running totals and two time-stamped lists. The constructor
 * subscribes one small lambda per event, and each lambda changes only counts_, purchases_ or
 * upgrades_, so nothing is polled. The lambdas hold a raw this, so the destructor takes back each
 * subscription by its stored token. FormatTimedPurchases stands apart from the class and turns
 * either list into one line of text.
 */
#include "game/bar/stats/BarTally.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/bar/cleanup/DishWasher.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/toilets/Toilet.h"
#include "game/bar/staff/CustomerSlapper.h"
#include "game/bar/tables/TableBase.h"
#include "game/framework/collecting/BasicResourceObjectCollector.h"
#include "game/framework/pickup/CollectableResourceObjectPicker.h"
#include "game/framework/resources/AmountMath.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/unlockables/ResourceCollectorObjectUnlocker.h"
#include "game/framework/upgrades/StatUpgradeEventsChannel.h"
#include "game/framework/upgrades/BasicUpgradableObject.h"
#include "game/framework/upgrades/StatUpgradeEventsChannel.h"

namespace barkeep {

namespace {
constexpr const char* kMoneyId = "money";
}  // namespace

BarTally::BarTally() {
    // A new event here needs three things together: a token in the header, a Subscribe in this
    // constructor and an Unsubscribe in the destructor.
    leaving_ = CustomerBase::CustomerLeaving().Subscribe([this](CustomerBase*, CustomerBase::LeaveReason reason) {
        using R = CustomerBase::LeaveReason;
        // There is no default case, so a leave reason not named here changes no count. Each
        // departure adds to one count at most.
        switch (reason) {
            case R::Satisfied:
            case R::Drunk: ++counts_.customersServed; break;
            case R::Angry: ++counts_.customersAngry; break;
            case R::RanAway:
            case R::NoDrinks: ++counts_.customersUnserved; break;
        }
    });
    drinking_ = CustomerBase::DrinkStarted().Subscribe([this](CustomerBase*) {
        // The post-increment compares the old count, so only the drink that takes it from 0 to 1
        // stamps firstDrinkTime; later drinks leave the time alone.
        if (counts_.drinksDelivered++ == 0) counts_.firstDrinkTime = engine::Time::GameTime();
    });
    collected_ = CollectableResourceObjectPicker::Collected().Subscribe([this](Resource* kind, int value) {
        // Pickups of other resources, and events with no resource, are ignored.
        if (kind && kind->Id() == kMoneyId) counts_.moneyEarned = SaturatingAdd(counts_.moneyEarned, value);
    });
    washed_ = DishWasher::GlassWashed().Subscribe([this](DishWasher*) { ++counts_.glassesWashed; });
    paid_ = BasicResourceObjectSource::Paid().Subscribe([this](Resource* kind, int value) {
        if (kind && kind->Id() == kMoneyId) counts_.moneyPaid = SaturatingAdd(counts_.moneyPaid, value);
    });
    // Upgrade prices arrive on a channel of their own but go into the same moneyPaid total as the
    // payment zones: 100 paid into a zone and 50 for an upgrade give 150.
    upgradePaid_ = StatUpgradeEventsChannel::PricePaid().Subscribe([this](Resource* kind, int value) {
        if (kind && kind->Id() == kMoneyId) counts_.moneyPaid = SaturatingAdd(counts_.moneyPaid, value);
    });
    toiletUsed_ = Toilet::ToiletUsed().Subscribe([this](Toilet*) { ++counts_.toiletVisits; });
    toiletCleaned_ = Toilet::ToiletCleaned().Subscribe([this](Toilet*) { ++counts_.toiletsCleaned; });
    fights_ = CustomerBase::FightStarted().Subscribe([this](CustomerBase*) { ++counts_.fights; });
    slaps_ = CustomerSlapper::SlapLanded().Subscribe([this](CustomerSlapper*, CustomerBase*) { ++counts_.slaps; });
    broken_ = CustomerBase::TableBrokenByCustomer().Subscribe([this](CustomerBase*) { ++counts_.tablesBroken; });
    repaired_ = TableBase::TableRepaired().Subscribe([this] { ++counts_.tablesRepaired; });
    bought_ = ResourceCollectorObjectUnlocker::Bought().Subscribe(
        [this](const std::string& id) { purchases_.push_back({id, engine::Time::GameTime()}); });
    upgraded_ = StatUpgradeEventsChannel::UpgradeEvent().Subscribe([this](const StatUpgradeEventArgs& args) {
        // UpgradeIndex counts from zero and the text from one, so index 0 is written as "1" after
        // the id.
        upgrades_.push_back({args.UpgradeId + " " + std::to_string(args.UpgradeIndex + 1), engine::Time::GameTime()});
    });
    staged_ = BasicUpgradableObject::StageBought().Subscribe([this](const std::string& id, int index) {
        // Stages share the list with stat upgrades, in the order the events arrive; the word
        // "stage" tells the two apart.
        upgrades_.push_back({id + " stage " + std::to_string(index + 1), engine::Time::GameTime()});
    });
}

// An event outlives this object, so a subscription left behind would call a lambda whose this is
// gone.
BarTally::~BarTally() {
    CustomerBase::CustomerLeaving().Unsubscribe(leaving_);
    CustomerBase::DrinkStarted().Unsubscribe(drinking_);
    CollectableResourceObjectPicker::Collected().Unsubscribe(collected_);
    DishWasher::GlassWashed().Unsubscribe(washed_);
    BasicResourceObjectSource::Paid().Unsubscribe(paid_);
    ResourceCollectorObjectUnlocker::Bought().Unsubscribe(bought_);
    StatUpgradeEventsChannel::PricePaid().Unsubscribe(upgradePaid_);
    StatUpgradeEventsChannel::UpgradeEvent().Unsubscribe(upgraded_);
    BasicUpgradableObject::StageBought().Unsubscribe(staged_);
    Toilet::ToiletUsed().Unsubscribe(toiletUsed_);
    Toilet::ToiletCleaned().Unsubscribe(toiletCleaned_);
    CustomerBase::FightStarted().Unsubscribe(fights_);
    CustomerSlapper::SlapLanded().Unsubscribe(slaps_);
    CustomerBase::TableBrokenByCustomer().Unsubscribe(broken_);
    TableBase::TableRepaired().Unsubscribe(repaired_);
}

std::string FormatTimedPurchases(const std::vector<BarPurchase>& list) {
    if (list.empty()) return "nothing";
    std::string text;
    for (const BarPurchase& item : list) {
        // Rounds to whole seconds before splitting, so the seconds part never reads 60: 59.6
        // becomes 60 and prints as 1:00, while 65.4 becomes 65 and prints as 1:05.
        const long seconds = std::lround(item.gameTime);
        // The separator goes before each entry but the first, so there is no trailing comma.
        if (!text.empty()) text += ", ";
        text += item.id + " at " + std::to_string(seconds / 60) + (seconds % 60 < 10 ? ":0" : ":") +
                std::to_string(seconds % 60);
    }
    return text;
}

}  // namespace barkeep
