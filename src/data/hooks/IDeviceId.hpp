#pragma once

#include <string>

#include "data/hooks/Hook.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The phone's secure device id (the platform's "android_id" setting), from
// which the player's user id is made. Installed by the platform layer's
// Android bridge; a desktop build has none.
class IDeviceId {
public:
    virtual ~IDeviceId() = default;
    // The empty text when the platform cannot tell.
    virtual std::string GetSecureDeviceId() = 0;
};

} // namespace zib
