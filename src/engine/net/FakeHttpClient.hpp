#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/platform/DeferredCalls.hpp"

namespace engine {

// A scripted HttpClient for tests of game code: replies come from routes set by
// the test, a frame later (or after the frames the test sets), with the same
// rules as the real client: only http and https, owners cancel, never a callback
// inside the call. Every request is recorded.
class FakeHttpClient final : public HttpClient {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // Replies to every request for this exact address.
    void Route(std::string url, HttpResponse response);
    void Route(std::string url, Handler handler);
    // A reply that never comes (a stalled server); Cancel still works.
    void Stall(std::string url);
    void SetLatencyFrames(int frames) { m_latencyFrames = frames; }

    HttpHandle Send(HttpRequest request, const Component* owner, Callback done) override;
    void Cancel(HttpHandle handle) override;
    bool IsPending(HttpHandle handle) const override;

    const std::vector<HttpRequest>& Requests() const { return m_log; }
    int CountFor(std::string_view url) const;

    // A 200 reply with this body.
    static HttpResponse Ok(std::string body);
    // A failed reply with this status ("HTTP <status>").
    static HttpResponse Status(int status, std::string body = {});

private:
    struct Pending {
        bool owned = false;
        Ref<Component> owner;
        Callback done;
    };

    void Deliver(uint64_t id, HttpResponse response);

    std::map<std::string, Handler, std::less<>> m_routes;
    std::map<uint64_t, Pending> m_pending;
    std::vector<HttpRequest> m_log;
    DeferredCalls m_calls;
    uint64_t m_nextId = 1;
    int m_latencyFrames = 1;
};

} // namespace engine
