#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/CloudSnapshot.hpp"
#include "app/services/RC4Crypt.hpp"
#include "data/prefs/PlayerPrefsDateTime.hpp"
#include "data/prefs/PlayerPrefsInteger.hpp"
#include "data/prefs/PlayerPrefsLong.hpp"
#include "data/prefs/PlayerPrefsString.hpp"
#include "data/prefs/SharedData.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Base64.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"

using namespace engine;
using zib::CloudSnapshot;
using zib::LocalDatas;
using zib::RC4Crypt;

namespace {

constexpr const char* kKey = "TestKeyTestKeyTestKeyTestKey1234";

std::string Hex(const std::vector<uint8_t>& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

} // namespace

// The cipher's two halves against published vectors, each on its own, so a fault in one cannot hide in the other.
TEST(SnapshotCipher, RC4AndBase64MatchTheirPublishedVectors)
{
    const struct { const char* key; const char* plain; const char* hex; } rc4[] = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "45A01F645FC35B383552544B9BF5"},
    };
    for (const auto& v : rc4) {
        std::vector<uint8_t> cipher = RC4Crypt::EnDeCrypt(v.key, Bytes(v.plain));
        EXPECT_EQ(Hex(cipher), v.hex) << v.key;
        EXPECT_EQ(RC4Crypt::EnDeCrypt(v.key, cipher), Bytes(v.plain)) << "the same call decrypts";
    }
    const struct { const char* plain; const char* text; } base64[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& v : base64) {
        EXPECT_EQ(Base64::Encode(std::string_view(v.plain)), v.text);
        EXPECT_EQ(Base64::Decode(v.text), Bytes(v.plain)) << v.text;
    }
    EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xFB, 0xFF}), "+/8=") << "the last two letters of the alphabet";
}

TEST(SnapshotCipher, StrictBase64RefusesAnythingElse)
{
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zh==", "Zm9=", "Zg==Zg==", "Zm 9v", "Zm9v\n", "Zm-v", "Zm_v",
                            "=Zm9", "Zm=v", "\xC3\xA9\xC3\xA9"}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
        EXPECT_FALSE(RC4Crypt::DecryptRC4(kKey, bad)) << bad;
    }
}

// The golden pair: the snapshot text of a three-value table with the test key.
TEST(SnapshotCipher, GoldenSnapshotBothWays)
{
    const std::string json = R"({"FirstRun":1,"Coin":120,"UserID":"a1b2c3d4e5f6"})";
    const std::string golden = "/m5SnL04JBp8CZFVUx0R2wZjuiIaO4hnzUG7mXVC1QoTjaXT5/0lAZc5CSx7oGrc3A==";
    EXPECT_EQ(RC4Crypt::EncryptRC4(kKey, json), golden);
    EXPECT_EQ(RC4Crypt::DecryptRC4(kKey, golden), json);

    std::optional<LocalDatas> table = CloudSnapshot::Decode(kKey, Bytes(golden));
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, (LocalDatas{{"FirstRun", int64_t{1}}, {"Coin", int64_t{120}},
                                  {"UserID", std::string("a1b2c3d4e5f6")}}));
}

// Every kind of entry the table holds: 32- and 64-bit integers around 2^53, dates of the three kinds, and a text
// with a quote and Hangul. The expected text and snapshot were made with an independent RC4 and Base64.
TEST(SnapshotCipher, FullerGoldenPinsTheJsonForm)
{
    auto clock = std::make_shared<FakeClock>();
    clock->SetOffsetMinutes(9 * 60);
    ScopedClock scoped(clock);
    const DateTime utc(2020, 1, 31, 4, 0, 0, DateTimeKind::Utc);
    const DateTime local(2020, 1, 31, 13, 0, 0, DateTimeKind::Local);
    const LocalDatas table{
        {"Big", int64_t{9007199254740993}},   {"Coin", int32_t{120}},
        {"Edge", int64_t{9007199254740992}},  {"Local", local},
        {"Name", std::string("Ne\"ko 고양이")}, {"Neg", int64_t{-9007199254740993}},
        {"Plain", DateTime(2021, 5, 6, 7, 8, 9)}, {"Since", utc},
    };
    const std::string json = R"({"Big":"9007199254740993","Coin":120,"Edge":9007199254740992,)"
                             R"("Local":"2020-01-31T04:00:00Z","Name":"Ne\"ko 고양이","Neg":"-9007199254740993",)"
                             R"("Plain":"2021-05-06T07:08:09","Since":"2020-01-31T04:00:00Z"})";
    const std::string golden =
        "/m5WnKhpamowV4NYUwgKqlw+4zQQM4Nkw0/MqX9Z8mwLhrWC+r1SBsM4H3N39mzJkFj2iGDCA/xsxn2bm60RPKo5tD2o2qHN4SQzysv3/"
        "vRibfR5iKmvVoKW7DCl4xLzBUgty7QukRoWMbkcVbH51G+ONgn4q7rgjPSKrcWt9R0NAHeVZ5MwaYt+l4JN3DHy1YBCoyNQdSF+q1vR/"
        "6+3xRHtTz5IjfWjXhimT4pdh+AQE1lnvE5Y6iOTvdZUQF5i9RQzuJv/GrlMMvOCAg==";
    EXPECT_EQ(CloudSnapshot::ToJson(table), json);
    EXPECT_EQ(CloudSnapshot::Encode(kKey, table), Bytes(golden));

    std::optional<LocalDatas> back = CloudSnapshot::Decode(kKey, Bytes(golden));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at("Big"), zib::LocalDataValue(std::string("9007199254740993")));
    EXPECT_EQ(back->at("Edge"), zib::LocalDataValue(int64_t{9007199254740992}));
    EXPECT_EQ(back->at("Local"), zib::LocalDataValue(std::string("2020-01-31T04:00:00Z")));
    EXPECT_EQ(back->at("Name"), zib::LocalDataValue(std::string("Ne\"ko 고양이")));
}

// A snapshot from outside never crashes the load and never counts as one unless it is an object with values.
TEST(SnapshotCipher, SnapshotsThatAreNotATableFail)
{
    const struct { const char* name; std::string bytes; } cases[] = {
        {"another key", RC4Crypt::EncryptRC4("AnotherKeyAnotherKeyAnotherKey12", R"({"Coin":1})")},
        {"not Base64", "%%%not base64%%%"},
        {"a JSON array", "3n04x5I="},
        {"an empty object", "/jE="},
        {"null", "6zl4mQ=="},
        {"an empty snapshot", ""},
        {"too deep", RC4Crypt::EncryptRC4(kKey, R"({"a":[[[[[[[[[[1]]]]]]]]]]})")},
        {"invalid UTF-8", RC4Crypt::EncryptRC4(kKey, "{\"Coin\":\"\xff\xfe\"}")},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(CloudSnapshot::Decode(kKey, Bytes(c.bytes), &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

// Members of the wrong kind are left out (logged by key, never by value), so the stored values they would have
// fed keep their defaults, while the rest of the snapshot is taken.
TEST(SnapshotCipher, BadEntriesGiveTheirValuesTheirDefaults)
{
    Application app;
    KeyValueStore::Main().DeleteAll();
    auto* shared = GameObject::Create("Shared")->AddComponent<zib::SharedData>();
    ASSERT_EQ(zib::SharedData::Instance(), shared);

    LogCapture log;
    std::optional<LocalDatas> table = CloudSnapshot::FromJson(
        R"({"Coin":1.5,"Tutorial":1099511627776,"UserID":7,"WeeklyEventStartTime":"not a date",)"
        R"("ItemList":[1],"Flag":true,"Huge":18446744073709551615,"Deep":{"a":1},"TopScore":"12",)"
        R"("Stars":-3,"Name":"Mimi"})");
    ASSERT_TRUE(table);
    for (const char* dropped : {"Coin", "ItemList", "Flag", "Huge", "Deep"})
        EXPECT_FALSE(table->contains(dropped)) << dropped;
    EXPECT_EQ(log.Count("\"Coin\" is not an integer or a text", LogLevel::Warning), 1);
    EXPECT_FALSE(log.Contains("1.5")) << "the snapshot's values stay out of the log";

    shared->ApplyCloudLoad(*table);
    EXPECT_EQ(zib::PlayerPrefsInteger::Create("Coin", 5)->Value(), 5);
    EXPECT_EQ(zib::PlayerPrefsInteger::Create("Tutorial", 0)->Value(), 0) << "2^40 does not fit 32 bits";
    EXPECT_EQ(zib::PlayerPrefsInteger::Create("Stars", 0)->Value(), -3);
    EXPECT_EQ(zib::PlayerPrefsLong::Create("TopScore", 0)->Value(), 12);
    EXPECT_EQ(zib::PlayerPrefsString::Create("Name", "")->Value(), "Mimi");
    const DateTime fallback(2024, 1, 1);
    EXPECT_EQ(zib::PlayerPrefsDateTime::Create("WeeklyEventStartTime", fallback)->Value(), fallback);
    KeyValueStore::Main().DeleteAll();
}

// A stored text that is not valid UTF-8 must not stop a save: it goes out with replacement characters.
TEST(SnapshotCipher, InvalidUtf8InTheTableIsReplacedNotFatal)
{
    const LocalDatas table{{"Name", std::string("Mi\xffmi")}};
    EXPECT_EQ(CloudSnapshot::ToJson(table), "{\"Name\":\"Mi\xEF\xBF\xBDmi\"}");
    EXPECT_TRUE(CloudSnapshot::Decode(kKey, CloudSnapshot::Encode(kKey, table)));
}
