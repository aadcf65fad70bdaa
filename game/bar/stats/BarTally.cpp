#include "game/bar/stats/BarTally.h"

#include "engine/core/Time.h"
#include "game/bar/cleanup/DishWasher.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/framework/pickup/CollectableResourceObjectPicker.h"
#include "game/framework/resources/AmountMath.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

namespace {
constexpr const char* kMoneyId = "money";
}  // namespace

BarTally::BarTally() {
    leaving_ = CustomerBase::CustomerLeaving().Subscribe([this](CustomerBase*, CustomerBase::LeaveReason reason) {
        using R = CustomerBase::LeaveReason;
        switch (reason) {
            case R::Satisfied:
            case R::Drunk: ++counts_.customersServed; break;
            case R::Angry: ++counts_.customersAngry; break;
            case R::RanAway:
            case R::NoDrinks: ++counts_.customersUnserved; break;
        }
    });
    drinking_ = CustomerBase::DrinkStarted().Subscribe([this](CustomerBase*) {
        if (counts_.drinksDelivered++ == 0) counts_.firstDrinkTime = engine::Time::GameTime();
    });
    collected_ = CollectableResourceObjectPicker::Collected().Subscribe([this](Resource* kind, int value) {
        if (kind && kind->Id() == kMoneyId) counts_.moneyEarned = SaturatingAdd(counts_.moneyEarned, value);
    });
    washed_ = DishWasher::GlassWashed().Subscribe([this](DishWasher*) { ++counts_.glassesWashed; });
}

BarTally::~BarTally() {
    CustomerBase::CustomerLeaving().Unsubscribe(leaving_);
    CustomerBase::DrinkStarted().Unsubscribe(drinking_);
    CollectableResourceObjectPicker::Collected().Unsubscribe(collected_);
    DishWasher::GlassWashed().Unsubscribe(washed_);
}

}  // namespace barkeep
