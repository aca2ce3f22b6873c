#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the game asks of the device it runs on.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    // The system language by its English name ("Korean", "English",
    // "ChineseSimplified", ...), "Unknown" when it cannot be told.
    virtual std::string SystemLanguage() const = 0;
    // The default locale's language code, lower case ("ko", "pt", "zh-hant");
    // none when the locale cannot be read.
    virtual std::optional<std::string> LocaleLanguage() const = 0;
    // The mobile network's country code as a phone reports it ("de", "us"; empty
    // when there is no network); none when it cannot be read.
    virtual std::optional<std::string> NetworkCountryIso() const = 0;
    // A random id made once for this installation: 16 lower-case hex digits.
    virtual std::string DeviceId() = 0;
    // Whether an app with this package name is installed and can be launched (the package manager's
    // launch intent); none when the package manager cannot be asked.
    virtual std::optional<bool> HasLaunchIntent(std::string_view package) const = 0;
};

} // namespace engine
