/*
 * Answers device queries from public fields that a test sets, and counts how often the network
 * country and the device id are read. Most values are returned as they stand, while the launch
 * query searches the package list.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DeviceInfo.hpp"

namespace engine {

// A device as the test describes it; none reads as a failed platform call.
class FakeDeviceInfo final : public DeviceInfo {
public:
    std::string systemLanguage = "English";
    std::optional<std::string> localeLanguage = std::string("en");
    std::optional<std::string> networkCountryIso = std::string("us");
    std::string deviceId = "0123456789abcdef";
    // The installed apps; none makes the package manager fail.
    std::optional<std::vector<std::string>> installedPackages = std::vector<std::string>{};

    std::string SystemLanguage() const override { return systemLanguage; }
    std::optional<std::string> LocaleLanguage() const override { return localeLanguage; }
    std::optional<std::string> NetworkCountryIso() const override
    {
        ++countryReads;
        return networkCountryIso;
    }
    std::string DeviceId() override
    {
        ++deviceIdReads;
        return deviceId;
    }

    std::optional<bool> HasLaunchIntent(std::string_view package) const override
    {
        // An empty list answers false for every package, whereas a list that is none answers none.
        // Names must match whole, including case.
        if (!installedPackages)
            return std::nullopt;
        return std::find(installedPackages->begin(), installedPackages->end(), package) != installedPackages->end();
    }

    // Mutable because NetworkCountryIso is const yet counts its calls.
    mutable int countryReads = 0;
    int deviceIdReads = 0;
};

} // namespace engine
