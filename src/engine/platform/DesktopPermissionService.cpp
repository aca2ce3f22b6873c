/*
 * Grants every permission: a query is answered at once, a request one frame later through the
 * deferred queue.
 */
#include "engine/platform/DesktopPermissionService.hpp"

namespace engine {

bool DesktopPermissionService::IsGranted(std::string_view) const { return true; }

void DesktopPermissionService::Request(std::string_view, Done done)
{
    m_calls.AfterFrames(1, [done = std::move(done)] {
        if (done)
            done(PermissionResult::Granted);
    });
}

} // namespace engine
