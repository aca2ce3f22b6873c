#pragma once

#include "engine/platform/DeferredCalls.hpp"
#include "engine/platform/PermissionService.hpp"

namespace engine {

// A desktop grants every permission; a request still answers in a later frame.
class DesktopPermissionService final : public PermissionService {
public:
    bool IsGranted(std::string_view permission) const override;
    void Request(std::string_view permission, Done done) override;

private:
    DeferredCalls m_calls;
};

} // namespace engine
