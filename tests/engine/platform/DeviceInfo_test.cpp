/*
 * Checks how a language is worked out from locale strings, environment variables and settings, and
 * how the device id is made, kept and replaced. The locale tests change the process environment
 * through a scoped helper that restores it. The id tests work in a temporary data directory and
 * build a new LocalDeviceInfo for each call, so a repeated id must have come from the file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "TempDataDir.hpp"
#include "engine/core/Settings.hpp"
#include "engine/platform/LocalDeviceInfo.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/KeyValueStore.hpp"

using namespace engine;

namespace {

// Sets the three locale variables for a scope and puts the old ones back.
class ScopedLocaleEnv {
public:
    // A null argument removes the variable, while an empty string leaves it set but empty. The
    // tests need both states.
    ScopedLocaleEnv(const char* lcAll, const char* lcMessages, const char* lang)
    {
        const char* values[] = {lcAll, lcMessages, lang};
        for (int i = 0; i < 3; ++i) {
            // The old value is copied into a string before the variable is changed, since a later
            // setenv or unsetenv may invalidate the pointer that getenv returned.
            const char* old = std::getenv(kNames[i]);
            m_old[i] = old ? std::optional<std::string>(old) : std::nullopt;
            Put(kNames[i], values[i]);
        }
    }
    ~ScopedLocaleEnv()
    {
        // A variable that was absent before is removed again, not set to an empty string.
        for (int i = 0; i < 3; ++i)
            Put(kNames[i], m_old[i] ? m_old[i]->c_str() : nullptr);
    }

private:
    static void Put(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Names are paired with the constructor's arguments by index, so this order must match its
    // parameter list.
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> m_old[3];
};

} // namespace

TEST(LocalDeviceInfo, LocaleCodesFromPosixNamesAndTags)
{
    struct Case {
        const char* locale;
        const char* code; // null: cannot be read
    };
    // The encoding after the dot and the modifier after the @ are dropped. For Chinese the region
    // picks the script, so zh_TW gives zh-hant, but a script given in the tag wins over the
    // region: zh-Hans-HK stays zh-hans. C and POSIX count as English.
    const Case cases[] = {
        {"pt_BR.UTF-8", "pt"},     {"ko_KR.UTF-8", "ko"},   {"en_GB", "en"},         {"de", "de"},
        {"zh_TW.UTF-8", "zh-hant"}, {"zh_HK", "zh-hant"},   {"zh_MO.UTF-8", "zh-hant"}, {"zh-Hant", "zh-hant"},
        {"zh_CN.GB18030", "zh-hans"}, {"zh", "zh-hans"},     {"zh-Hans-HK", "zh-hans"}, {"sr_RS@latin", "sr"},
        {"C", "en"},               {"C.UTF-8", "en"},       {"POSIX", "en"},          {"fil_PH", "fil"},
        {"", nullptr},             {"english", nullptr},    {"1x_YY", nullptr},       {"_US", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        std::optional<std::string> code = LocalDeviceInfo::LanguageCodeFromLocale(c.locale);
        if (c.code)
            EXPECT_EQ(code, c.code);
        else
            EXPECT_FALSE(code);
    }
}

TEST(LocalDeviceInfo, EnvironmentOrderAndSettingsOverrides)
{
    LocalDeviceInfo device;
    {
        // With LC_ALL unset, LC_MESSAGES is taken before LANG, so the answer is German and not
        // Korean.
        ScopedLocaleEnv env(nullptr, "de_DE.UTF-8", "ko_KR.UTF-8");
        EXPECT_EQ(device.LocaleLanguage(), "de");
        EXPECT_EQ(device.SystemLanguage(), "German");
    }
    {
        ScopedLocaleEnv env("ja_JP.UTF-8", "de_DE.UTF-8", "ko_KR.UTF-8");
        EXPECT_EQ(device.LocaleLanguage(), "ja");
    }
    {
        // An empty LC_MESSAGES counts as unset, and the lookup goes on to LANG.
        ScopedLocaleEnv env(nullptr, "", "ko_KR.UTF-8");
        EXPECT_EQ(device.SystemLanguage(), "Korean");
        // The locale setting beats the environment: pt-BR gives pt although LANG still names
        // Korean.
        ScopedSetting locale("device.locale", "pt-BR");
        ScopedSetting language("device.system_language", "Korean");
        EXPECT_EQ(device.LocaleLanguage(), "pt");
        EXPECT_EQ(device.SystemLanguage(), "Korean");
    }
    {
        // With nothing to read, the code is an empty optional, but the system language is still a
        // string.
        ScopedLocaleEnv env(nullptr, nullptr, nullptr);
        EXPECT_FALSE(device.LocaleLanguage());
        EXPECT_EQ(device.SystemLanguage(), "Unknown");
    }
    ScopedSetting country("device.network_country_iso", "de");
    EXPECT_EQ(device.NetworkCountryIso(), "de");
}

TEST(LocalDeviceInfo, DeviceIdIsMadeOnceAndOutlivesAStoreWipe)
{
    TempDataDir data;
    std::string first = LocalDeviceInfo().DeviceId();
    ASSERT_EQ(first.size(), 16u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(ReadFileText(data.path() / "device-id"), first + "\n");

    // The first-run wipe empties the player's store; the id lives elsewhere.
    {
        KeyValueStore store(data.path() / "playerprefs.db");
        store.SetString("UserID", first.substr(4));
        ASSERT_TRUE(store.Save());
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(LocalDeviceInfo().DeviceId(), first);

    // Another installation gets another id.
    TempDataDir other;
    // The new directory holds no id file yet, so an id is generated afresh.
    EXPECT_NE(LocalDeviceInfo().DeviceId(), first);
}

TEST(LocalDeviceInfo, ADamagedIdFileIsReplaced)
{
    TempDataDir data;
    ASSERT_TRUE(WriteFileAtomic(data.path() / "device-id", std::string_view("not-an-id\n")));
    std::string id = LocalDeviceInfo().DeviceId();
    EXPECT_EQ(id.size(), 16u);
    EXPECT_NE(id, "not-an-id");
    // The replacement was saved too; otherwise this second object would find the damaged text
    // again and make another id.
    EXPECT_EQ(LocalDeviceInfo().DeviceId(), id);
}
