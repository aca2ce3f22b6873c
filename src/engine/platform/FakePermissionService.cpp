/*
 * Answers permission queries from scripted maps and records each request, with its callback run a
 * frame later.
 */
#include "engine/platform/FakePermissionService.hpp"

namespace engine {

bool FakePermissionService::IsGranted(std::string_view permission) const
{
    ++m_isGrantedCalls;
    auto it = m_granted.find(permission);
    return it != m_granted.end() && it->second;
}

void FakePermissionService::Request(std::string_view permission, Done done)
{
    m_requests.emplace_back(permission);
    auto it = m_answers.find(permission);
    // The answer is looked up during the call, so a later SetAnswer does not change a request
    // already waiting.
    PermissionResult answer = it == m_answers.end() ? PermissionResult::Denied : it->second;
    m_calls.AfterFrames(1, [this, name = std::string(permission), answer, done = std::move(done)] {
        if (answer == PermissionResult::Granted)
            m_granted[name] = true;
        if (done)
            done(answer);
    });
}

} // namespace engine
