// The consent adapter's lookups and the stored answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "sdk/tarvo/Tarvo.h"
#include "sdk/usercentrics/ConsentStore.h"
#include "sdk/usercentrics/TarvoUsercentrics.h"
#include "support/TempDataFolder.h"
#include "support/TestWorld.h"

namespace {

using Olvar::TarvoSDK::Runtime::Tarvo_::Tarvo;
namespace uc = Olvar::TarvoSDK::Runtime::Usercentrics_;

// The tests run the consent store and the adapter against a temporary data folder. Adding the
// adapter component fills the static function slots of Tarvo, and the tests then go through those
// slots as the facade would: run the popup routine for some frames, then ask for consents and
// flags. Because the slots are static, they are cleared before and after each test. Stored answers
// have to be in the folder before the routine runs, since it looks for them first.
class ConsentTest : public testing_support::WorldTest {
protected:
    testing_support::TempDataFolder folder{"barkeep-consent"};
    void SetUp() override { Tarvo::ClearRegistrations(); }
    void TearDown() override { Tarvo::ClearRegistrations(); }
    std::string Path() const { return folder.Path() + "/consent.json"; }
};

TEST_F(ConsentTest, StoredAnswersAnswerLookupsByTemplateIdOrNameAndUnknownServicesGetNone) {
    // Each service lists template id, name, status, version and whether it is essential, as the
    // log line checked below shows. Saved before the adapter starts, so the routine ends from the
    // file.
    uc::StoredConsent answers{"abc", true, {{"T1", "Analytics", true, "2", false}, {"T2", "Ads", false, "1", false}}};
    ASSERT_TRUE(uc::ConsentStore().Save(answers));

    auto& adapter = world.CreateObject("TarvoUsercentrics").AddComponent<uc::TarvoUsercentrics>();
    ASSERT_TRUE(Tarvo::FuncPrivacyGdprPopup);
    // Calling the slot only gives the routine. The adapter has to start it, and the frames after
    // that let it finish.
    adapter.StartRoutine(Tarvo::FuncPrivacyGdprPopup(nullptr));
    Frames(10);
    ASSERT_TRUE(adapter.InitializedGdpr());
    EXPECT_TRUE(Tarvo::FuncPrivacyGetConsentByDpsTemplateIdOrName("T1"));
    EXPECT_TRUE(Tarvo::FuncPrivacyGetConsentByDpsTemplateIdOrName("Analytics"));
    EXPECT_FALSE(Tarvo::FuncPrivacyGetConsentByDpsTemplateIdOrName("Ads"));
    EXPECT_FALSE(Tarvo::FuncPrivacyGetConsentByDpsTemplateIdOrName("analytics"));  // exact comparison
    EXPECT_FALSE(Tarvo::FuncPrivacyGetConsentByDpsTemplateIdOrName("Unknown"));
    EXPECT_EQ(Tarvo::FuncPrivacyGetUserId(), "abc");
    // Comes from the stored opt-out, the second field of the answers. The other two flags have no
    // stored counterpart here and stay false.
    EXPECT_TRUE(Tarvo::FuncPrivacyGetCcpaFlag());
    EXPECT_FALSE(Tarvo::FuncPrivacyGetCoppaFlag());
    EXPECT_FALSE(Tarvo::FuncPrivacyGetAttFlag());
    EXPECT_TRUE(log.Contains("TarvoUsercentrics.InitGdpr initialisation ended from the stored consents"));
    EXPECT_TRUE(log.Contains("TarvoUsercentrics dataProcessor: Analytics , templateId: T1 , status: True , version: 2 , isEssential: False"));
    EXPECT_TRUE(log.Contains("TarvoUsercentrics.GetConsentByTemplateIdOrName templateIdOrName: Ads , result: False"));
}

TEST_F(ConsentTest, WithNobodyToAskEveryServiceIsWithoutConsentAndNothingIsStored) {
    auto& adapter = world.CreateObject("TarvoUsercentrics").AddComponent<uc::TarvoUsercentrics>();
    // Here the last field is the essential flag. With no file and no one to ask, it alone decides:
    // Saves is allowed, Analytics is not.
    adapter._services = {{"T1", "Analytics", "1", false}, {"T0", "Saves", "1", true}};
    adapter.StartRoutine(Tarvo::FuncPrivacyGdprPopup(nullptr));
    Frames(10);
    ASSERT_TRUE(adapter.InitializedGdpr());
    EXPECT_FALSE(Tarvo::FuncPrivacyGetConsentByDpsTemplateIdOrName("T1"));
    EXPECT_TRUE(Tarvo::FuncPrivacyGetConsentByDpsTemplateIdOrName("Saves"));  // essential
    EXPECT_FALSE(engine::platform::File::Exists(Path()));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ConsentTest, DamagedAnswersAreKeptAsideAndAskedAgain) {
    // In turn: no JSON at all, a controller id of the wrong type, a consent entry with only its
    // template id, and nested arrays where an entry should be. One bad part rejects the whole
    // file, with no partial answers.
    const char* damaged[] = {"not json", R"({"controllerId": 5, "ccpaOptOut": false, "consents": []})",
                             R"({"controllerId": "a", "ccpaOptOut": false, "consents": [{"templateId": "T"}]})",
                             R"({"controllerId": "a", "ccpaOptOut": false, "consents": [[[[[[[[[[1]]]]]]]]]]})"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(engine::platform::File::WriteAllText(Path(), text));
        EXPECT_FALSE(uc::ConsentStore().Load().has_value());
        // Load has moved the file away, so the path is free for the next round's text.
        EXPECT_FALSE(engine::platform::File::Exists(Path()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the consent screen asks again"));
    }
    // Every damaged file was kept.
    int kept = 0;
    // rfind with position 0 matches only at the start of the name, so each file with that prefix
    // adds 1.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        kept += entry.path().filename().string().rfind("consent.json.unreadable-", 0) == 0;
    // Four files from four quick rounds: every one got its own name and none replaced an earlier
    // one.
    EXPECT_EQ(kept, 4);
}

TEST_F(ConsentTest, AnswersSurviveAReadBack) {
    uc::StoredConsent answers{"id", false, {{"T1", "Analytics", true, "2", false}}};
    ASSERT_TRUE(uc::ConsentStore().Save(answers));
    // A second store object reads the answers, so they can only have come through the file.
    const auto back = uc::ConsentStore().Load();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->controllerId, "id");
    ASSERT_EQ(back->consents.size(), 1u);
    EXPECT_EQ(back->consents[0].dataProcessor, "Analytics");
    EXPECT_TRUE(back->consents[0].status);
}

}  // namespace
