// The wallet (ResourceSystem) and prices.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <optional>

#include "game/framework/remoteconfig/IRemoteConfigProvider.h"
#include "game/framework/resources/Price.h"
#include "game/framework/resources/ResourceSystem.h"
#include "LevelsFixture.h"

namespace levels_tests {
namespace {

using nlohmann::json;

// Holds two kinds of currency and one wallet that loads and stores their amounts. A test calls
// Start to lay down a save and download it into the kinds, then changes the kinds directly and
// reads results from them, the log or the saved file.
class WalletTest : public SavesTest {
protected:
    // The wallet is configured with raw pointers to both kinds. Members are destroyed in reverse
    // order, so declaring it last means it goes before the kinds it points to.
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
        // The text is spliced in as it stands, so it must be a complete JSON value. With none
        // given, a shared.json already on disk stays there, and a test that needs a first start
        // has to remove it.
        if (savedWallet) Write("shared.json", R"({"wallet": )" + *savedWallet + "}");
        MakeSaves();
        // Only money gets a download default. An unsaved experience amount therefore falls back to
        // its own starting amount, 7.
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
    // The case without a save must come first, because the later ones leave a shared.json behind.
    // In the second, money is stored as 0 and keeps it instead of taking 100, while experience is
    // absent from the save and still gets 7.
    const Case cases[] = {
        {"first start", std::nullopt, 100, 7},
        {"a saved 0 wins over the default", R"({"money": 0})", 0, 7},
        {"saved amounts", R"({"money": 250, "experience": 3})", 250, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kinds outlive this call and keep the previous case's amounts, so each download has
        // to overwrite them.
        world.DestroyAllObjects();
        Start(c.saved);
        EXPECT_EQ(money->Amount(), c.money);
        EXPECT_EQ(xp->Amount(), c.xp);
    }
    // Nothing is written by a download.
    world.DestroyAllObjects();
    // The last case left a wallet on disk. Without this removal, the check below would find that
    // one.
    std::filesystem::remove(engine::platform::Path::Combine(dir, "shared.json"));
    Start(std::nullopt);
    EXPECT_FALSE(barkeep::InternalSaveHandler::Connection(0)->Contains("wallet"));
}

TEST_F(WalletTest, UploadKeepsUnknownIdsAndChangesMarkTheSaveDirty) {
    Start(R"({"gems": 5, "money": 3})");
    // Start may have left the save marked dirty, so the flag is cleared to let the later check
    // speak for this test's own changes.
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
    // Comparing parsed JSON ignores key order and spacing. Gems is no configured kind yet keeps
    // its 5, and experience is written with its starting amount although the save never had it.
    EXPECT_EQ(json::parse(Read("shared.json"))["wallet"], json::parse(R"({"gems": 5, "money": 40, "experience": 7})"));
}

TEST_F(WalletTest, ASubscriberAddedBeforeTheDownloadIsDropped) {
    int early = 0, late = 0;
    money->AmountChanged().Subscribe([&](int) { ++early; });
    Start(std::nullopt);
    money->AmountChanged().Subscribe([&](int amount) { late = amount; });
    // The download set money to 100, so 101 is a real change. Setting 100 again would notify
    // nobody and prove nothing about either subscriber.
    money->SetAmount(101);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 101);
}

// Stored amounts come from a JSON file: any number can be there.
TEST_F(WalletTest, StoredAmountsOutsideTheIntRangeLoadClampedWithAWarning) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* stored;
        int loaded;
        const char* warning;  // empty: none
    };
    // The rows cover the ways a JSON number can be held: signed, unsigned and floating point.
    // 18446744073709551615 is the largest unsigned 64-bit value and would turn into -1 if it were
    // read as signed. 12.75 loses its fraction and loads as 12.
    const Case cases[] = {
        {"2147483647", kMax, ""},
        {"-5", 0, "is negative"},
        {"-2147483631", 0, "is negative"},
        {"9999999999", kMax, "beyond the largest amount"},
        {"1e30", kMax, "beyond the largest amount"},
        {"18446744073709551615", kMax, "beyond the largest amount"},
        {"12.75", 12, "not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        world.DestroyAllObjects();
        log.Sink().Clear();
        Start(std::string(R"({"money": )") + c.stored + "}");
        EXPECT_EQ(money->Amount(), c.loaded);
        // A corrected amount warns, and the database is copied aside before it is saved back.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), *c.warning ? 2u : 0u);
        if (*c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "money"));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "kept a copy as"));
        }
        // What is saved back is the clamped amount, never a wrapped one.
        wallet->Upload();
        barkeep::SaveManager::ForceSave();
        EXPECT_EQ(json::parse(Read("shared.json"))["wallet"]["money"], c.loaded);
    }
}

TEST_F(WalletTest, AddingStopsAtTheMaximumAndTakingStopsAtZero) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        int held, delta, after;
    };
    // A plain int sum would overflow in the two max rows. The int minimum has no positive
    // counterpart, so a take cannot be handled by negating the delta. A holding of -4 stays at -4:
    // it is neither lowered to -5 nor lifted to 0.
    const Case cases[] = {
        {"an ordinary add", 10, 5, 15},
        {"an ordinary take", 10, -3, 7},
        {"max - 1 + 5", kMax - 1, 5, kMax},
        {"max + max", kMax, kMax, kMax},
        {"taking more than held", 3, -10, 0},
        {"taking the int minimum", 3, std::numeric_limits<int>::min(), 0},
        {"a negative amount is not taken further", -4, -1, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        barkeep::Resource kind;
        kind.SetId("money");
        kind.InitializeValue(c.held);
        kind.Add(c.delta);
        EXPECT_EQ(kind.Amount(), c.after);
    }

    // The full wallet warns once per kind and run, not on every add.
    log.Sink().Clear();
    // Money starts one below the limit, so its first add of 5 is cut to 1, and experience is full
    // from the start. Twenty adds in all give just two warnings, one for each kind.
    money->InitializeValue(kMax - 1);
    xp->InitializeValue(kMax);
    for (int frame = 0; frame < 10; ++frame) {
        money->Add(5);
        xp->Add(1);
    }
    EXPECT_EQ(money->Amount(), kMax);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);

    // Spending checks what is held; nothing changes when it is not enough.
    money->InitializeValue(10);
    int notified = 0;
    money->AmountChanged().Subscribe([&](int) { ++notified; });
    EXPECT_FALSE(money->TrySpend(11));
    // A negative price is refused too, since subtracting -1 would hand out money. Spending exactly
    // what is held, 10 of 10, is allowed further down.
    EXPECT_FALSE(money->TrySpend(-1));
    EXPECT_EQ(money->Amount(), 10);
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(money->TrySpend(10));
    EXPECT_EQ(money->Amount(), 0);
    EXPECT_EQ(notified, 1);
}

// Reports itself ready at once and knows a single key. The value comes back as text, "75", so the
// price has to turn it into a number; other keys get the caller's fallback.
class FixedProvider : public barkeep::IRemoteConfigProvider {
public:
    bool IsRemoteConfigsReady() const override { return true; }
    std::string GetRemoteConfigValue(std::string_view key, std::string_view fallback) const override {
        return key == "table_price" ? "75" : std::string(fallback);
    }
};

TEST_F(WalletTest, PricesUseTheirRemoteValueWhenOneApplies) {
    Start(R"({"money": 50})");
    // The provider is set globally, not on a single price, so it has to be reset before the test
    // ends or later tests would see its values.
    barkeep::SetRemoteConfigProvider(std::make_shared<FixedProvider>());
    const barkeep::Price plain(money.get(), 40);
    const barkeep::Price remote(money.get(), 40, "table_price");
    // The provider does not know this key and returns the fallback, so the price keeps its own 0.
    const barkeep::Price free(money.get(), 0, "unknown_key");
    EXPECT_EQ(plain.Amount(), 40);
    EXPECT_TRUE(plain.CanAfford());
    EXPECT_EQ(remote.Amount(), 75);
    EXPECT_FALSE(remote.CanAfford());
    EXPECT_EQ(free.Amount(), 0);
    EXPECT_TRUE(free.IsFree());
    money->SetAmount(0);
    EXPECT_TRUE(free.CanAfford());
    // The same price object goes from 75 back to 40, which shows that the remote value is looked
    // up when the amount is asked for and not stored at construction.
    barkeep::SetRemoteConfigProvider(nullptr);
    EXPECT_EQ(remote.Amount(), 40);
}

}  // namespace
}  // namespace levels_tests
