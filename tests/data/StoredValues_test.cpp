/*
 * Moves values between the object a caller holds, the text in the key-value store and the typed
 * mirror in SharedData, and checks when the three agree. A value takes its starting content from
 * the store when it is created, or from the cloud snapshot once one has been applied, and falls
 * back to its default if the key is absent or does not convert. PlayerPrefsManager sits between
 * them: while updates are allowed a change reaches the store and the mirror at once, and while
 * they are held back it waits for a flush. The fixture puts a memory store and a fake clock in
 * place before any value exists.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/prefs/PlayerPrefsDateTime.hpp"
#include "data/prefs/PlayerPrefsInteger.hpp"
#include "data/prefs/PlayerPrefsLong.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/prefs/PlayerPrefsSaveManager.hpp"
#include "data/prefs/PlayerPrefsString.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "library/util/NumberText.hpp"

using namespace zib;

namespace {

constexpr int64_t kHour = Clock::TicksPerHour;

// A fresh process as far as stored values go: an empty memory store, a new
// manager, a SharedData in the scene and a fake clock at +9.
class StoredValuesTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so clock exists by the time scoped receives it.
    // Moving scoped above clock in the class would hand it an empty pointer.
    StoredValuesTest() : clock(std::make_shared<FakeClock>()), scoped(clock)
    {
        clock->SetUtcNow(DateTime(2024, 3, 10, 12, 0, 0, DateTimeKind::Utc).Ticks());
        clock->SetOffsetMinutes(9 * 60);
        KeyValueStore::ResetMainToMemory();
        // The manager is a singleton and would carry its registered values from one test to the
        // next, so it is dropped here and again in the destructor.
        PlayerPrefsManager::DestroyInstance();
        GameObject* global = GameObject::Create("Global");
        shared = global->AddComponent<SharedData>();
        global->AddComponent<PlayerPrefsSaveManager>();
    }
    ~StoredValuesTest() override { PlayerPrefsManager::DestroyInstance(); }

    static KeyValueStore& Store() { return KeyValueStore::Main(); }
    static std::string Stored(std::string_view key) { return Store().GetString(key, "<absent>"); }
    template <class T>
    const T* Mirrored(std::string_view key) const
    {
        // The result is null both for a missing key and for a value of another type. A 32-bit
        // value must be asked for as int32_t and a 64-bit one as int64_t, so a non-null result
        // also proves the type.
        const LocalDataValue* v = shared->GetLocalDataKey(key);
        return v ? std::get_if<T>(v) : nullptr;
    }

    Application app;
    std::shared_ptr<FakeClock> clock;
    ScopedClock scoped;
    SharedData* shared = nullptr;
};

} // namespace

TEST_F(StoredValuesTest, SharedDataRegistersTheFirstInstanceOnly)
{
    ASSERT_EQ(SharedData::Instance(), shared);
    SharedData* later = GameObject::Create("Other")->AddComponent<SharedData>();
    EXPECT_EQ(SharedData::Instance(), shared);
    EXPECT_EQ(later->versionInfo, "1.0.0 (100)") << "every instance reads the build's version text";
}

TEST_F(StoredValuesTest, HeldBackWritesWaitForTheFlush)
{
    PlayerPrefsManager& manager = PlayerPrefsManager::Instance();
    // Saves are compared with this starting count, so that any save made during setup does not
    // matter.
    const int savesAtStart = Store().SaveCount();

    // Allowed: a value whose key is absent writes its default at once, with a save.
    auto a = PlayerPrefsInteger::Create("A", 5);
    EXPECT_EQ(Stored("A"), "5");
    ASSERT_TRUE(Mirrored<int32_t>("A"));
    EXPECT_EQ(*Mirrored<int32_t>("A"), 5);
    EXPECT_EQ(Store().SaveCount(), savesAtStart + 1);
    EXPECT_FALSE(Store().HasUnsavedChanges());

    // Held back: creation and changes stay in memory.
    manager.Inhibit_UpdatePlayerPrefs();
    // The key is absent, which would normally write the default at once; the hold covers that
    // first write too.
    auto b = PlayerPrefsLong::Create("B", 7);
    a->SetValue(6);
    EXPECT_EQ(a->Value(), 6);
    EXPECT_EQ(Stored("A"), "5");
    EXPECT_EQ(*Mirrored<int32_t>("A"), 5);
    EXPECT_EQ(Stored("B"), "<absent>");
    EXPECT_EQ(shared->GetLocalDataKey("B"), nullptr);
    EXPECT_TRUE(a->IsDirty());

    // A forced flush writes, and writes stay held back after it.
    manager.SaveAllForce();
    EXPECT_EQ(Stored("A"), "6");
    EXPECT_EQ(Stored("B"), "7");
    EXPECT_EQ(*Mirrored<int64_t>("B"), 7);
    EXPECT_FALSE(manager.IsAllowUpdatePlayerPrefs());
    a->SetValue(8);
    EXPECT_EQ(Stored("A"), "6");

    // Ending the hold with true also flushes: the 8 set above is written without another SetValue.
    manager.Allow_UpdatePlayerPrefs(true);
    EXPECT_EQ(Stored("A"), "8");
    EXPECT_FALSE(Store().HasUnsavedChanges());

    // The same value writes again (the mirror is put back).
    shared->SetLocalData("A", int32_t{99});
    a->SetValue(8);
    EXPECT_EQ(*Mirrored<int32_t>("A"), 8);
}

TEST_F(StoredValuesTest, ThePauseResumeAndQuitFlushHeldBackValues)
{
    app.Step(); // the save manager hears the application once it has started
    auto coin = PlayerPrefsLong::Create(PlayerPrefsKey::COIN, 0);
    PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
    // Each step uses a new amount, so a missed flush cannot hide behind an earlier one: 120 must
    // arrive with the pause, 130 with the resume and 140 with the shutdown.
    coin->SetValue(120);
    app.SetPaused(true);
    EXPECT_EQ(Stored("Coin"), "120");
    coin->SetValue(130);
    app.SetPaused(false);
    EXPECT_EQ(Stored("Coin"), "130");
    coin->SetValue(140);
    app.Shutdown();
    EXPECT_EQ(Stored("Coin"), "140");
}

TEST_F(StoredValuesTest, StoredTextReadsBackAndBadTextFallsBackToTheDefault)
{
    Store().SetString("I", "-12");
    // The lowest 64-bit value has no positive counterpart, so reading the digits first and
    // negating them afterwards would overflow.
    Store().SetString("L", "-9223372036854775808");
    // Empty text is a stored value and not a missing key, so it must win over the default.
    Store().SetString("S", "");
    Store().SetString("BadI", "twelve");
    // One more than the largest 32-bit value, 2147483647: the digits are fine but the number does
    // not fit.
    Store().SetString("BigI", "2147483648");
    Store().SetString("BadD", "yesterday");
    Store().SetInt("IntTyped", 3); // an integer slot reads as no text

    EXPECT_EQ(PlayerPrefsInteger::Create("I", 0)->Value(), -12);
    EXPECT_EQ(PlayerPrefsLong::Create("L", 0)->Value(), INT64_MIN);
    EXPECT_EQ(PlayerPrefsString::Create("S", "default")->Value(), "");

    // Capturing starts after the readable keys, so the four warnings counted below belong to the
    // four failing keys alone.
    LogCapture log;
    EXPECT_EQ(PlayerPrefsInteger::Create("BadI", 4)->Value(), 4);
    EXPECT_EQ(PlayerPrefsInteger::Create("BigI", 4)->Value(), 4);
    EXPECT_EQ(PlayerPrefsInteger::Create("IntTyped", 4)->Value(), 4);
    const DateTime fallback(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(PlayerPrefsDateTime::Create("BadD", fallback)->Value(), fallback);
    EXPECT_EQ(log.Count("does not convert", LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains("\"BadI\" holds \"twelve\""));
    EXPECT_EQ(Stored("BadI"), "4") << "the default takes the unreadable key's place";
}

TEST_F(StoredValuesTest, DatesKeepTheirKindAndInstantAcrossTimeZones)
{
    // negativeText tells whether the stored number starts with a minus sign. Local sets the
    // topmost bit, which is the sign bit, while Utc sets the one below it and stays positive.
    struct Case {
        const char* what;
        DateTime date;
        int writeOffsetHours;
        int readOffsetHours;
        bool negativeText;
    };
    // In the third case 13:00 at +9 is 04:00 UTC, which reads as 23:00 on the day before at -5:
    // the clock reading changes, the instant does not. In the last one 02:00 at +9 lies seven
    // hours before the first tick, so the offset cannot simply be subtracted.
    const Case cases[] = {
        {"UTC", DateTime(2024, 3, 10, 4, 0, 0, DateTimeKind::Utc), 9, -5, false},
        {"unspecified", DateTime(2024, 3, 10, 4, 0, 0, DateTimeKind::Unspecified), 9, -5, false},
        {"local, written at +9, read at -5", DateTime(2024, 3, 10, 13, 0, 0, DateTimeKind::Local), 9, -5, true},
        {"local just after year 1 east of UTC", DateTime(1, 1, 1, 2, 0, 0, DateTimeKind::Local), 9, 9, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A key of its own lets each case start from an absent value instead of the text the
        // previous case left.
        const std::string key = "D" + std::to_string(n++);
        clock->SetOffsetMinutes(c.writeOffsetHours * 60);
        auto written = PlayerPrefsDateTime::Create(key, DateTime());
        written->SetValue(c.date);
        // Taken while the writing offset is still in force; after the clock changes, the same
        // local date would convert to another instant.
        const DateTime instantBefore = c.date.ToUniversalTime();
        const std::string text = Stored(key);
        EXPECT_EQ(text.front() == '-', c.negativeText) << c.what << ": " << text;

        clock->SetOffsetMinutes(c.readOffsetHours * 60);
        auto read = PlayerPrefsDateTime::Create(key, DateTime());
        EXPECT_EQ(read->Value().Kind(), c.date.Kind()) << c.what;
        // Only local dates depend on the offset, so they are compared as instants; the other kinds
        // must return the very same ticks.
        if (c.date.Kind() == DateTimeKind::Local)
            EXPECT_EQ(read->Value().ToUniversalTime().Ticks(), instantBefore.Ticks()) << c.what;
        else
            EXPECT_EQ(read->Value().Ticks(), c.date.Ticks()) << c.what;
    }
    // The two top bits hold the kind.
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc).ToBinary(), (int64_t{1} << 62) | 5);
    EXPECT_EQ(DateTime(5, DateTimeKind::Unspecified).ToBinary(), 5);
    // The top bits are clear here, so this would be an unspecified date, but its ticks are past
    // the last valid one and it is refused.
    EXPECT_FALSE(DateTime::FromBinary(DateTime::MaxTicks + 1).has_value());
}

TEST_F(StoredValuesTest, AfterACloudLoadValuesComeFromTheSnapshot)
{
    Store().SetString("InStoreOnly", "77");
    // The snapshot holds numbers as 64-bit integers and dates as text or as DateTime, so each
    // value converts what it finds to its own type.
    LocalDatas snapshot;
    snapshot["IntFromNumber"] = int64_t{5};
    snapshot["IntFromText"] = std::string("12");
    snapshot["LongNegative"] = int64_t{INT64_MIN};
    snapshot["Text"] = std::string("a,b");
    snapshot["TextFromNumber"] = int64_t{3};
    snapshot["UtcDate"] = std::string("2020-01-31T04:00:00Z");
    snapshot["PlainDate"] = std::string("2020-01-31T04:00:00");
    snapshot["KeptDate"] = DateTime(2021, 5, 1, 0, 0, 0, DateTimeKind::Utc);
    // 2 to the power of 40 does not fit 32 bits, so the value must take its default rather than a
    // cut-off number.
    snapshot["IntTooBig"] = int64_t{1} << 40;
    snapshot["DateFromNumber"] = int64_t{17};
    shared->ApplyCloudLoad(snapshot);
    ASSERT_TRUE(shared->isCloudLoad());

    EXPECT_EQ(PlayerPrefsInteger::Create("IntFromNumber", 0)->Value(), 5);
    EXPECT_EQ(PlayerPrefsInteger::Create("IntFromText", 0)->Value(), 12);
    EXPECT_EQ(PlayerPrefsLong::Create("LongNegative", 0)->Value(), INT64_MIN);
    EXPECT_EQ(PlayerPrefsString::Create("Text", "")->Value(), "a,b");
    EXPECT_EQ(PlayerPrefsString::Create("TextFromNumber", "")->Value(), "3");
    EXPECT_EQ(PlayerPrefsInteger::Create("InStoreOnly", 1)->Value(), 1) << "the store is not consulted";
    EXPECT_EQ(Stored("InStoreOnly"), "1");

    // Text ending in Z turns into local time, text without a zone stays unspecified, and a
    // DateTime in the snapshot keeps its kind.
    DateTime utc = PlayerPrefsDateTime::Create("UtcDate", DateTime())->Value();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Local);
    EXPECT_EQ(utc.Ticks(), DateTime(2020, 1, 31, 13, 0, 0).Ticks()) << "04:00 UTC at +9";
    EXPECT_EQ(PlayerPrefsDateTime::Create("PlainDate", DateTime())->Value().Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(PlayerPrefsDateTime::Create("KeptDate", DateTime())->Value().Kind(), DateTimeKind::Utc);

    LogCapture log;
    EXPECT_EQ(PlayerPrefsInteger::Create("IntTooBig", 9)->Value(), 9);
    EXPECT_EQ(PlayerPrefsDateTime::Create("DateFromNumber", DateTime())->Value(), DateTime());
    EXPECT_EQ(log.Count("does not convert", LogLevel::Warning), 2);
}

// The cloud-load flag used to go up before the load, so after a failed load
// every value created later took its default and wrote it over the player's
// progress.
TEST_F(StoredValuesTest, AFailedCloudLoadLeavesTheStoreAsTheSource)
{
    Store().SetString("Coin", "500");
    // The load failed: nothing applied it. Values still read the store.
    EXPECT_FALSE(shared->isCloudLoad());
    EXPECT_EQ(PlayerPrefsLong::Create("Coin", 0)->Value(), 500);
    EXPECT_EQ(Stored("Coin"), "500");

    // The store still says 500 at this point, so reading 20 shows that the source has switched.
    shared->ApplyCloudLoad(LocalDatas{{"Coin", int64_t{20}}});
    EXPECT_EQ(PlayerPrefsLong::Create("Coin", 0)->Value(), 20);
}

// The registry kept plain pointers to values whose owners a restart dropped.
TEST_F(StoredValuesTest, AValueWhoseOwnerIsGoneIsStillFlushed)
{
    PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
    auto owned = PlayerPrefsLong::Create("Key", 0);
    owned->SetValue(3);
    // Drops the caller's reference while the 3 is still unwritten, so the registry itself must
    // keep the value alive until the flush.
    owned.reset();
    PlayerPrefsManager::Instance().Allow_UpdatePlayerPrefs(true);
    EXPECT_EQ(Stored("Key"), "3");
}

TEST_F(StoredValuesTest, FirstRunWipesEverythingOnce)
{
    Store().SetString("Coin", "10");
    Store().SetString(PlayerPrefsKey::SELECT_LANGUAGE, "Korean");
    shared->SetGDPRAgreed(true);
    LogCapture log;
    EXPECT_TRUE(PlayerPrefsManager::Instance().CheckFirst());
    // The wipe takes the coins, the language and the agreement flag; the one entry left is the
    // marker CheckFirst writes afterwards.
    EXPECT_EQ(Store().Values().size(), 1u);
    EXPECT_EQ(Stored("FirstRun"), "1");
    EXPECT_EQ(*Mirrored<int32_t>("FirstRun"), 1);
    EXPECT_TRUE(log.Contains("First Run!!!"));

    // The next launch.
    Store().SetString("Coin", "11");
    PlayerPrefsManager::DestroyInstance();
    // The marker lives in the store and outlasts the manager, so a new manager finds it and leaves
    // the coins alone.
    EXPECT_FALSE(PlayerPrefsManager::Instance().CheckFirst());
    EXPECT_EQ(Stored("Coin"), "11");
}

TEST_F(StoredValuesTest, DirectFlagsLiveInTheStoreOnly)
{
    // Clears the unsaved state first, so the check below can be true only because of the two
    // setters.
    Store().Save();
    shared->SetGDPRAgreed(true);
    shared->SetGamePlayCount(4);
    EXPECT_TRUE(shared->isGDPRAgreed());
    EXPECT_EQ(Store().GetInt("GDPRAgreed"), 1);
    EXPECT_EQ(shared->gamePlayCount(), 4);
    EXPECT_TRUE(Store().HasUnsavedChanges()) << "the setters leave the save to the next one";
    EXPECT_TRUE(shared->localDatas().empty());
    EXPECT_FALSE(shared->isReviewOpen());

    shared->ApplyCloudLoad({});
    EXPECT_TRUE(shared->isGDPRAgreed()) << "a cloud load does not touch them";
}
