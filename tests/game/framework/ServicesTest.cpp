// Service registry, singletons, the game log and the exception guard.

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/framework/logging/SafeExecute.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/services/ServiceLocator.h"
#include "game/framework/singleton/Singleton.h"
#include "support/TestWorld.h"

namespace {

using barkeep::ServiceLocator;

// Exercises process-wide helpers through what a caller can observe: the pointer a lookup returns
// and the lines that reach the captured log. The locator tests register providers under the
// interface type and take their local providers out again, because the slot is reached through
// static calls and is not tied to one test's scope. The singleton test steps frames, since
// destruction there is checked only after a frame has passed. The logger and guard tests read the
// stored records back, so their results depend on the order of the calls.
class IGreeter : public barkeep::IService {
public:
    // The locator's messages carry this text, and the expected strings below spell it out, so a
    // change here has to be made there too.
    static constexpr std::string_view kFullName = "Barkeep.Tests.IGreeter";
};
class Greeter : public IGreeter {};

class ServicesTest : public testing_support::WorldTest {};

TEST_F(ServicesTest, SecondProviderWinsAndUnregisteringTheFirstIsAMismatch) {
    Greeter first, second;
    ServiceLocator::Register<IGreeter>(&first);
    // Zero warnings at this point ties the warning checked next to the second registration.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    ServiceLocator::Register<IGreeter>(&second);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Service registration warning: A service of type Barkeep.Tests.IGreeter is already "
                             "registered. The existing instance will be replaced."));
    // The warning does not block the call: the latest registration holds the slot.
    EXPECT_EQ(ServiceLocator::Get<IGreeter>(), &second);

    // The slot now holds `second`, so this pointer does not match. The lookup after it shows that
    // a refused call leaves the slot as it was.
    ServiceLocator::Unregister<IGreeter>(&first);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Service unregistration error: The provided instance of type Barkeep.Tests.IGreeter does "
                             "not match the registered instance. Unregistration failed."));
    EXPECT_EQ(ServiceLocator::Get<IGreeter>(), &second);

    // Empties the slot with the matching pointer. The log is then cleared, so the error checked
    // next belongs to the repeated call on an empty slot.
    ServiceLocator::Unregister<IGreeter>(&second);
    log.Sink().Clear();
    ServiceLocator::Unregister<IGreeter>(&second);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Service unregistration error: The existing instance of type Barkeep.Tests.IGreeter is "
                             "null. Unregistration failed."));
    EXPECT_EQ(ServiceLocator::Get<IGreeter>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Service retrieval error: The requested service instance of type Barkeep.Tests.IGreeter "
                             "is null. Unable to retrieve the service."));
}

// Being a component as well as a service puts its lifetime in the world's hands, so it can be
// destroyed while still registered.
class GreeterComponent : public engine::Component, public IGreeter {};

// A provider destroyed without unregistering reads as absent, never as a dangling pointer.
TEST_F(ServicesTest, AProviderDestroyedWithoutUnregisteringReadsAsAbsent) {
    engine::SceneObject& object = world.CreateObject("Greeter");
    auto& provider = object.AddComponent<GreeterComponent>();
    ServiceLocator::Register<IGreeter>(&provider);
    EXPECT_EQ(ServiceLocator::Get<IGreeter>(), &provider);
    // Takes effect within the call, so the lookup below needs no frame in between.
    world.DestroyImmediate(object);
    log.Sink().Clear();
    EXPECT_EQ(ServiceLocator::Get<IGreeter>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is null. Unable to retrieve the service."));
    // A new provider takes the slot without a duplicate warning: the old one is gone.
    Greeter next;
    ServiceLocator::Register<IGreeter>(&next);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    // `next` is a local, so it leaves the registry before its scope ends.
    ServiceLocator::Unregister<IGreeter>(&next);
}

// A singleton that records its creation steps.
class Manager : public barkeep::Singleton<Manager> {
public:
    void OnCreate() override {
        // The base step comes first. The counter line after it still runs for a duplicate, which
        // is how the test sees that creation was not cut short.
        Singleton<Manager>::OnCreate();
        ++creationStepsRun;
    }
    // Shared by every instance and kept between tests, hence the reset at the start of the test.
    static inline int creationStepsRun = 0;
};

TEST_F(ServicesTest, DuplicateSingletonObjectIsDestroyedAfterItsCreationStepsRan) {
    Manager::creationStepsRun = 0;
    engine::SceneObject& a = world.CreateObject("A");
    Manager& first = a.AddComponent<Manager>();
    engine::SceneObject& b = world.CreateObject("B");
    b.AddComponent<Manager>();
    // The handle can still be asked about the object after it is gone, whereas the reference `b`
    // must not be used by then.
    engine::Handle<engine::SceneObject> duplicate(b);
    EXPECT_EQ(Manager::creationStepsRun, 2);
    EXPECT_EQ(Manager::Instance(), &first);
    // Manager sets no order itself, so this value comes from its base.
    EXPECT_EQ(first.ExecutionOrder(), -200);
    // The duplicate is checked after a frame, and it is the whole scene object that goes, not just
    // the component.
    Frames(1);
    EXPECT_FALSE(duplicate.IsAlive());
    EXPECT_EQ(Manager::Instance(), &first);

    // A destroyed instance frees the slot: the next one registers.
    world.Destroy(a);
    Frames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);
    engine::SceneObject& c = world.CreateObject("C");
    Manager& third = c.AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &third);
}

TEST_F(ServicesTest, LoggerWritesAnyValueWithItsContext) {
    engine::SceneObject& object = world.CreateObject("Bar");
    barkeep::VaskelLogger::LogMessage(42);
    barkeep::VaskelLogger::LogWarning(std::string("low stock"), &object);
    barkeep::VaskelLogger::LogError(1.5, &object);
    const char* nothing = nullptr;
    barkeep::VaskelLogger::LogError(nothing);
    const auto records = log.Sink().Records();
    // Stops the test on a wrong count, because the indexing below would run past the end. Records
    // are in call order: 0 is 42, 1 the warning, 2 is 1.5 and 3 the null string.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].text, "Null");
    EXPECT_EQ(records[0].level, engine::LogLevel::Message);
    EXPECT_EQ(records[0].text, "42");
    EXPECT_EQ(records[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(records[1].context, "Bar");
    EXPECT_EQ(records[2].level, engine::LogLevel::Error);
    EXPECT_EQ(records[2].text, "1.5");
}

TEST_F(ServicesTest, SafeExecuteLogsTagMessageAndTraceAndNeverThrows) {
    EXPECT_NO_THROW(barkeep::SafeExecute::Action([] { throw std::runtime_error("boom"); }, "OnLevelStart"));
    const auto records = log.Sink().Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, engine::LogLevel::Error);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(records[0].text.rfind("Exception inside NoExceptionHelper: TAG: [OnLevelStart] | MESSAGE: [boom] STACKTRACE: [", 0), 0u)
        << records[0].text;
    // The comparison string has an empty trace between its brackets, so a longer record means that
    // some trace was written. Its content is not compared.
    EXPECT_GT(records[0].text.size(), std::string("Exception inside NoExceptionHelper: TAG: [OnLevelStart] | MESSAGE: [boom] STACKTRACE: []").size());
    EXPECT_EQ(records[0].text.back(), ']');

    // An int carries no message text, so the guard falls back to a fixed one, and the omitted tag
    // prints as NULL.
    EXPECT_NO_THROW(barkeep::SafeExecute::Action([] { throw 7; }));
    EXPECT_TRUE(log.Contains("TAG: [NULL] | MESSAGE: [unknown exception]"));

    bool ran = false;
    barkeep::SafeExecute::Action([&] { ran = true; });
    EXPECT_TRUE(ran);
    // One error for each of the two throwing actions; the one that completed added none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
