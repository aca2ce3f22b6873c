#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DeviceInfo.hpp"

namespace engine {

// The desktop's answers. Language and locale come from the environment
// (LC_ALL, then LC_MESSAGES, then LANG), or from the settings
// device.system_language and device.locale when those are set; the network
// country code is the setting device.network_country_iso, the installed apps the setting
// device.installed_packages. The device id lives
// in its own file in the data folder, so wiping the player's store keeps it.
class LocalDeviceInfo final : public DeviceInfo {
public:
    // The id file; DataDir()/device-id unless a test names another.
    explicit LocalDeviceInfo(std::filesystem::path idFile = {});

    std::string SystemLanguage() const override;
    std::optional<std::string> LocaleLanguage() const override;
    std::optional<std::string> NetworkCountryIso() const override;
    std::string DeviceId() override;
    // The setting device.installed_packages: package names separated by "|" or ",".
    std::optional<bool> HasLaunchIntent(std::string_view package) const override;

    // "pt_BR.UTF-8" -> "pt", "zh_TW" -> "zh-hant", "zh_CN" -> "zh-hans", "C" -> "en";
    // none when the value names no language.
    static std::optional<std::string> LanguageCodeFromLocale(std::string_view locale);
    // "ko" -> "Korean", "zh-hans" -> "ChineseSimplified", ...; "Unknown" otherwise.
    static std::string LanguageName(std::string_view code);
    // The locale variable the C library would use for messages.
    static std::optional<std::string> EnvironmentLocale();

private:
    std::filesystem::path IdFile() const;

    std::filesystem::path m_idFile;
    std::string m_id;
};

} // namespace engine
