/*
 * Loads JSON assets through the database and checks identity, error reports and the written form.
 * The tests share the fixture's database and content, so an asset that refers to a template
 * resolves it through the same world.
 */
#include <gtest/gtest.h>

#include "ContentTest.h"
#include "engine/serialize/ContentWriter.h"

namespace sertest {
namespace {

class Assets : public ContentTest {};

TEST_F(Assets, LoadedOnceWithIdentityAndCyclesResolved) {
    Settings* a = assets.Load<Settings>("assets/A.json");
    ASSERT_NE(a, nullptr);
    // A second load of the same path must return the same object, so pointers can be compared for
    // identity.
    EXPECT_EQ(assets.Load<Settings>("assets/A.json"), a);
    EXPECT_EQ(a->Name(), "A");
    EXPECT_EQ(a->Path(), "assets/A.json");
    EXPECT_EQ(a->gain, 2.5f);

    Settings* b = a->other.Get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->other.Get(), a);  // the cycle closes on the same object
    EXPECT_EQ(assets.Load<Settings>("assets/B.json"), b);
    // Loading A brought in B through its reference. The repeated loads add nothing, and the
    // template is not counted as an asset.
    EXPECT_EQ(assets.LoadedCount(), 2u);

    // OnLoaded ran once each, after every asset of the load had its fields.
    EXPECT_EQ(a->loadedCalls, 1);
    EXPECT_EQ(b->loadedCalls, 1);
    // A and B refer to each other, so this holds for both only if fields are filled for the whole
    // group before the first OnLoaded.
    EXPECT_TRUE(a->otherFilledAtLoad);
    EXPECT_TRUE(b->otherFilledAtLoad);

    // Template references in assets resolve through the world's content.
    ASSERT_NE(a->prefab.Get(), nullptr);
    EXPECT_EQ(a->prefab.Get(), content.LoadTemplate("templates/Coin.template.json"));
    EXPECT_TRUE(assets.Report().Ok());
}

TEST_F(Assets, ProblemsAreReportedAndBadFilesFail) {
    engine::LoadReport report;
    Settings* broken = assets.Load<Settings>("assets/Broken.json", &report);
    ASSERT_NE(broken, nullptr);  // bad fields only keep their defaults
    // 1.0 is the value gain has without the file, whose entry is not a number.
    EXPECT_EQ(broken->gain, 1.0f);
    EXPECT_TRUE(report.Contains("assets/Broken.json: /fields/gain: expected a number"));
    EXPECT_TRUE(report.Contains("assets/Broken.json: /fields/volume: unknown field 'volume' of class Settings"));

    EXPECT_EQ(assets.LoadAsset("assets/WrongClass.json", &report), nullptr);
    EXPECT_TRUE(report.Contains("assets/WrongClass.json: /$class: unknown asset class 'Probe'"));
    EXPECT_EQ(assets.LoadAsset("assets/Nothing.json", &report), nullptr);
    EXPECT_TRUE(report.Contains("assets/Nothing.json: /: file not found"));
    EXPECT_TRUE(report.Failed());
    // A failed file is remembered, not read again.
    const size_t issues = assets.Report().Issues().size();
    EXPECT_EQ(assets.LoadAsset("assets/Nothing.json"), nullptr);
    EXPECT_EQ(assets.Report().Issues().size(), issues);
}

TEST_F(Assets, WriterProducesTheAssetFormat) {
    Settings* a = assets.Load<Settings>("assets/A.json");
    ASSERT_NE(a, nullptr);
    const std::string text = engine::WriteAsset(*a);
    // References are written as paths, not as the content of the asset or template they point to.
    EXPECT_NE(text.find(R"("$class": "Settings")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("asset": "assets/B.json")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("template": "templates/Coin.template.json")"), std::string::npos) << text;
}

}  // namespace
}  // namespace sertest
