/*
 * Answers requests from a table of handlers keyed by exact address, with no network involved. Send
 * logs the request, works out the reply at once and schedules Deliver, which runs the callback if
 * the request is still pending and its owner still exists. A null handler marks a stall: nothing
 * is scheduled and the entry stays in m_pending until it is cancelled.
 */
#include "engine/net/FakeHttpClient.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/StrCat.hpp"

namespace engine {

void FakeHttpClient::Route(std::string url, HttpResponse response)
{
    // A fixed reply becomes a handler that returns a copy for each request. A later route for the
    // same address replaces it.
    m_routes[std::move(url)] = [response = std::move(response)](const HttpRequest&) { return response; };
}

void FakeHttpClient::Route(std::string url, Handler handler) { m_routes[std::move(url)] = std::move(handler); }

void FakeHttpClient::Stall(std::string url) { m_routes[std::move(url)] = nullptr; }

HttpResponse FakeHttpClient::Ok(std::string body)
{
    HttpResponse r;
    r.ok = true;
    r.status = 200;
    r.body = std::move(body);
    return r;
}

HttpResponse FakeHttpClient::Status(int status, std::string body)
{
    HttpResponse r;
    r.status = status;
    r.ok = status >= 200 && status <= 299;
    r.body = std::move(body);
    if (!r.ok)
        r.error = StrCat("HTTP ", status);
    return r;
}

HttpHandle FakeHttpClient::Send(HttpRequest request, const Component* owner, Callback done)
{
    const uint64_t id = m_nextId++;
    m_pending[id] = {owner != nullptr, const_cast<Component*>(owner), std::move(done)};
    m_log.push_back(request);

    HttpResponse response;
    if (AllowedScheme(request.url).empty()) {
        response.error = "only http and https addresses are fetched";
    } else {
        auto route = m_routes.find(request.url);
        if (route == m_routes.end()) {
            response.error = "could not connect (no route in the fake)";
        } else if (!route->second) {
            return {id}; // stalled
        } else {
            response = route->second(request);
        }
    }
    // The reply is settled by now, so changing the route later does not affect it. Capturing the
    // id lets Cancel just erase the entry, and Deliver then finds nothing.
    m_calls.AfterFrames(m_latencyFrames, [this, id, response = std::move(response)] { Deliver(id, response); });
    return {id};
}

void FakeHttpClient::Deliver(uint64_t id, HttpResponse response)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    // Taken out before the callback runs, so inside it the request no longer reads as pending.
    Pending p = std::move(it->second);
    m_pending.erase(it);
    if (p.done && (!p.owned || p.owner))
        p.done(response);
}

void FakeHttpClient::Cancel(HttpHandle handle) { m_pending.erase(handle.id); }

bool FakeHttpClient::IsPending(HttpHandle handle) const
{
    auto it = m_pending.find(handle.id);
    // A request whose owner has gone reads as ended even though its entry may still be in the map.
    return it != m_pending.end() && (!it->second.owned || it->second.owner);
}

int FakeHttpClient::CountFor(std::string_view url) const
{
    // Counts from the log, so refused, stalled and cancelled requests are included.
    return static_cast<int>(std::count_if(m_log.begin(), m_log.end(), [&](const HttpRequest& r) { return r.url == url; }));
}

} // namespace engine
