// Content names of the toilets classes and their designer fields.

#include "engine/serialize/ClassRegistry.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/queue/Queue.h"
#include "game/bar/timerview/UI_TimerView.h"
#include "game/bar/toilets/Toilet.h"
#include "game/bar/toilets/ToiletsComplex.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace barkeep {

// Both classes name this struct as a friend, which lets it take pointers to their private fields.
// The strings are the names content uses: a C++ member can be renamed freely, but a changed string
// no longer matches existing content.
struct ToiletsFields {
    static void Complex(engine::ClassBuilder<ToiletsComplex>& c) {
        c.Field("_toiletsParent", &ToiletsComplex::_toiletsParent);
        c.Field("_toiletQueue", &ToiletsComplex::_toiletQueue);
        c.Field("FightingPoint", &ToiletsComplex::FightingPoint_);
    }
    static void OneToilet(engine::ClassBuilder<Toilet>& c) {
        c.Field("_sitPoint", &Toilet::_sitPoint);
        // The defaults given here repeat the initializers in Toilet.h; change both together.
        c.Field("_sitDuration", &Toilet::_sitDuration, 5.0f);
        c.Field("_reusableCountMinMax", &Toilet::_reusableCountMinMax, glm::ivec2(3, 5));
        c.Field("_timerView", &Toilet::_timerView);
        c.Field("_simpleTrigger", &Toilet::_simpleTrigger);
        c.Field("_cleanDuration", &Toilet::_cleanDuration, 2.0f);
        c.Method("Clean", &Toilet::Clean);
        c.Method("ResetToilet", &Toilet::ResetToilet);
    }
};

namespace {
// The lambda is called on the spot to initialize the constant, so registration happens during
// static initialization and needs no explicit call.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<ToiletsComplex, engine::Component>("ToiletsComplex", &ToiletsFields::Complex);
    engine::Register<Toilet, engine::Component>("Toilet", &ToiletsFields::OneToilet);
    return true;
}();
}  // namespace

}  // namespace barkeep
