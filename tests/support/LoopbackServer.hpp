#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/StrCat.hpp"

namespace testsupport {

// An HTTP server on 127.0.0.1 and an ephemeral port, in the test's process, serving the routes the test gives.
// It answers at most `maxRequests` requests (then 503) and times its sockets out, so a broken client cannot
// hang a test; routes that wait must bound their own waits.
class LoopbackServer {
public:
    using Routes = std::function<void(httplib::Server&)>;

    explicit LoopbackServer(const Routes& routes, int maxRequests = 64) : m_maxRequests(maxRequests)
    {
        m_server.set_read_timeout(2, 0);
        m_server.set_write_timeout(2, 0);
        m_server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response& res) {
            if (++m_requests > m_maxRequests) {
                res.status = 503;
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        routes(m_server);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() only reaches a server whose accept loop has begun; a stop before
        // that would leave the loop waiting for ever.
        for (long spins = 0; !m_server.is_running() && spins < 100'000'000; ++spins)
            std::this_thread::yield();
    }

    // Routes that wait must be let go (by the test) before this runs.
    ~LoopbackServer()
    {
        m_server.stop();
        m_thread.join();
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(std::string_view path) const { return engine::StrCat("http://127.0.0.1:", m_port, path); }
    int Requests() const { return m_requests; }
    int port() const { return m_port; }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    int m_maxRequests;
    std::atomic<int> m_requests{0};
};

} // namespace testsupport
