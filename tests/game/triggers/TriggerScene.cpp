/*
 * Holds the one journal shared by probes and listeners, and registers the test components and
 * kinds under the names that filters, scene text and designer calls look up.
 */
#include "tests/game/triggers/TriggerScene.h"

#include "engine/serialize/ClassRegistry.h"

namespace triggers_test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

}  // namespace triggers_test

using triggers_test::Probe;
using triggers_test::TestTriggerSphere;
using triggers_test::Visitor;

BARKEEP_REGISTER_CLASS(Probe, engine::Component) {
    c.Method("Note", &Probe::Note);
    c.Method("Record", &Probe::Record);
    c.Method("Value", &Probe::Value);
}
BARKEEP_REGISTER_CLASS(Visitor, engine::Component) {}
BARKEEP_REGISTER_CLASS(TestTriggerSphere, engine::Component) { c.Field("_radius", &TestTriggerSphere::_radius); }

namespace {
using triggers_test::IGuest;
BARKEEP_REGISTER_KIND(IGuest);
// The comma expression turns the registration call into a bool initializer, so it runs during
// static initialization.
[[maybe_unused]] const bool kCarrierRegistered =
    (engine::Register<triggers_test::Carrier<int>, engine::Component>(engine::GenericName("Carrier", {"int"})), true);
}  // namespace
