/*
 * Turns a permission result into fixed text, with "?" for a value outside the enum.
 */
#include "engine/platform/PermissionService.hpp"

namespace engine {

const char* PermissionResultName(PermissionResult result)
{
    switch (result) {
    case PermissionResult::Granted: return "granted";
    case PermissionResult::Denied: return "denied";
    case PermissionResult::DeniedNeverAsk: return "denied, never ask again";
    }
    return "?";
}

} // namespace engine
