#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class PermissionResult { Granted, Denied, DeniedNeverAsk };

const char* PermissionResultName(PermissionResult result);

// Run-time permissions. The answer to a request arrives in a later frame.
class PermissionService {
public:
    using Done = std::function<void(PermissionResult result)>;

    virtual ~PermissionService() = default;
    virtual bool IsGranted(std::string_view permission) const = 0;
    virtual void Request(std::string_view permission, Done done) = 0;
};

} // namespace engine
