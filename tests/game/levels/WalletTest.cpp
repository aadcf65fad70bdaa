// The wallet (ResourceSystem) and prices.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

#include "game/framework/remoteconfig/IRemoteConfigProvider.h"
#include "game/framework/resources/Price.h"
#include "game/framework/resources/ResourceSystem.h"
#include "LevelsFixture.h"

namespace levels_tests {
namespace {

using nlohmann::json;

class WalletTest : public SavesTest {
protected:
    std::unique_ptr<barkeep::Resource> money = Kind("money", 5);
    std::unique_ptr<barkeep::Resource> xp = Kind("experience", 7);
    std::unique_ptr<barkeep::ResourceSystem> wallet = std::make_unique<barkeep::ResourceSystem>();

    static std::unique_ptr<barkeep::Resource> Kind(std::string id, int startingAmount) {
        auto kind = std::make_unique<barkeep::Resource>();
        kind->SetIdentity(id, "resources/" + id + ".json");
        kind->SetId(id);
        kind->SetStartingAmount(startingAmount);
        return kind;
    }

    void SetUp() override {
        SavesTest::SetUp();
        KeepSaves();
        wallet->SetIdentity("Wallet", "resources/Wallet.json");
    }
    // Saved wallet (as JSON text, or none), then saves are made and the wallet downloads with a
    // money default of 100.
    void Start(std::optional<std::string> savedWallet) {
        if (savedWallet) Write("shared.json", R"({"wallet": )" + *savedWallet + "}");
        MakeSaves();
        wallet->Configure(0, "wallet", {money.get(), xp.get()}, {{money.get(), 100}});
        wallet->Download();
    }
};

TEST_F(WalletTest, AmountsComeFromTheSaveThenTheDefaultsThenTheStartingAmount) {
    struct Case {
        const char* name;
        std::optional<std::string> saved;
        int money, xp;
    };
    const Case cases[] = {
        {"first start", std::nullopt, 100, 7},
        {"a saved 0 wins over the default", R"({"money": 0})", 0, 7},
        {"saved amounts", R"({"money": 250, "experience": 3})", 250, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.DestroyAllObjects();
        Start(c.saved);
        EXPECT_EQ(money->Amount(), c.money);
        EXPECT_EQ(xp->Amount(), c.xp);
    }
    // Nothing is written by a download.
    world.DestroyAllObjects();
    std::filesystem::remove(engine::platform::Path::Combine(dir, "shared.json"));
    Start(std::nullopt);
    EXPECT_FALSE(barkeep::InternalSaveHandler::Connection(0)->Contains("wallet"));
}

TEST_F(WalletTest, UploadKeepsUnknownIdsAndChangesMarkTheSaveDirty) {
    Start(R"({"gems": 5, "money": 3})");
    barkeep::SaveManager::ClearDirty();
    int updates = 0;
    wallet->Updated().Subscribe([&] { ++updates; });

    money->SetAmount(3);  // same value: no notification
    EXPECT_EQ(updates, 0);
    money->SetAmount(40);
    EXPECT_EQ(updates, 1);

    wallet->Upload();
    EXPECT_TRUE(barkeep::SaveManager::Instance()->IsDirty());
    barkeep::SaveManager::ForceSave();
    EXPECT_EQ(json::parse(Read("shared.json"))["wallet"], json::parse(R"({"gems": 5, "money": 40, "experience": 7})"));
}

TEST_F(WalletTest, ASubscriberAddedBeforeTheDownloadIsDropped) {
    int early = 0, late = 0;
    money->AmountChanged().Subscribe([&](int) { ++early; });
    Start(std::nullopt);
    money->AmountChanged().Subscribe([&](int amount) { late = amount; });
    money->SetAmount(101);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 101);
}

class FixedProvider : public barkeep::IRemoteConfigProvider {
public:
    bool IsRemoteConfigsReady() const override { return true; }
    std::string GetRemoteConfigValue(std::string_view key, std::string_view fallback) const override {
        return key == "table_price" ? "75" : std::string(fallback);
    }
};

TEST_F(WalletTest, PricesUseTheirRemoteValueWhenOneApplies) {
    Start(R"({"money": 50})");
    barkeep::SetRemoteConfigProvider(std::make_shared<FixedProvider>());
    const barkeep::Price plain(money.get(), 40);
    const barkeep::Price remote(money.get(), 40, "table_price");
    const barkeep::Price free(money.get(), 0, "unknown_key");
    EXPECT_EQ(plain.Amount(), 40);
    EXPECT_TRUE(plain.CanAfford());
    EXPECT_EQ(remote.Amount(), 75);
    EXPECT_FALSE(remote.CanAfford());
    EXPECT_EQ(free.Amount(), 0);
    EXPECT_TRUE(free.IsFree());
    money->SetAmount(0);
    EXPECT_TRUE(free.CanAfford());
    barkeep::SetRemoteConfigProvider(nullptr);
    EXPECT_EQ(remote.Amount(), 40);
}

}  // namespace
}  // namespace levels_tests
