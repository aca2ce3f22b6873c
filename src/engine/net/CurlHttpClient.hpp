#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/net/HttpClient.hpp"

namespace engine {

// HttpClient over libcurl's multi interface. Nothing blocks: the transfers move
// on once a frame, in the input phase of the running application, and their
// callbacks run there. Timeouts, redirects and the body cap come from settings.
class CurlHttpClient final : public HttpClient {
public:
    struct Options {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        uint64_t maxBodyBytes = 4u << 20;
        long maxRedirects = 5;
        std::string userAgent = "zibrun";

        // http.connect_timeout_ms, http.total_timeout_ms, http.max_body_bytes,
        // http.max_redirects, http.user_agent.
        static Options FromSettings();
    };

    explicit CurlHttpClient(Options options = Options::FromSettings());
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpHandle Send(HttpRequest request, const Component* owner, Callback done) override;
    void Cancel(HttpHandle handle) override;
    bool IsPending(HttpHandle handle) const override;

    // Moves every transfer on and delivers what finished. The frame loop calls it;
    // a tool without a frame loop may call it itself.
    void Poll();
    // Blocks until a transfer has something to do or `maxMs` passed; for tools and
    // tests that wait on the network between frames. Never called by the game.
    void WaitForActivity(int maxMs);
    size_t PendingCount() const { return m_requests.size(); }

private:
    struct Transfer;

    static size_t OnBody(char* data, size_t size, size_t count, void* transfer);
    static size_t OnHeader(char* data, size_t size, size_t count, void* transfer);
    void Hook();
    void Finish(Transfer& transfer, int curlCode);
    void Remove(Transfer& transfer);

    Options m_options;
    void* m_multi = nullptr; // CURLM*, kept out of this header
    uint64_t m_nextId = 1;
    std::map<uint64_t, std::unique_ptr<Transfer>> m_requests;
    std::vector<uint64_t> m_finished;
    Connection m_hook;
    std::shared_ptr<bool> m_alive;
};

} // namespace engine
