#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Opens web addresses in the player's browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address is refused or could not be handed to the browser.
    virtual bool Open(std::string_view url) = 0;

    // The address a browser would get: http and https addresses as they are, a
    // store link "market://details?id=<package>" as the store's web page (the
    // setting urls.store_web, "{0}" standing for the package), anything else
    // refused. A package id must look like one ("com.studio.game") and an address
    // must have a host and no spaces or control characters.
    static std::optional<std::string> Resolve(std::string_view url, std::string* why = nullptr);
    static bool IsPackageName(std::string_view id);
};

} // namespace engine
