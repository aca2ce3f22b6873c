#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/DeferredCalls.hpp"
#include "engine/platform/PermissionService.hpp"

namespace engine {

// Permissions as a test scripts them: which are granted already, and what the
// player answers when asked. An unscripted request is denied. A granted answer
// makes the permission granted from then on.
class FakePermissionService final : public PermissionService {
public:
    void SetGranted(std::string permission, bool granted) { m_granted[std::move(permission)] = granted; }
    void SetAnswer(std::string permission, PermissionResult answer) { m_answers[std::move(permission)] = answer; }

    bool IsGranted(std::string_view permission) const override;
    void Request(std::string_view permission, Done done) override;

    const std::vector<std::string>& Requests() const { return m_requests; }
    int IsGrantedCalls() const { return m_isGrantedCalls; }

private:
    std::map<std::string, bool, std::less<>> m_granted;
    std::map<std::string, PermissionResult, std::less<>> m_answers;
    std::vector<std::string> m_requests;
    mutable int m_isGrantedCalls = 0;
    DeferredCalls m_calls;
};

} // namespace engine
