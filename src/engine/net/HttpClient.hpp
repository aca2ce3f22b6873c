#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;

// What came back from a request. `ok` only for a whole 2xx reply; any other
// status is a failure whose `error` says why ("HTTP 404 Not Found"), with the
// reply's body kept for a look.
struct HttpResponse {
    bool ok = false;
    int status = 0;     // 0 when no reply came (refused address, timeout, transport error)
    std::string body;   // the reply's exact bytes
    std::string error;  // empty when ok

    std::string_view Text() const { return body; }
    std::span<const uint8_t> Bytes() const
    {
        return {reinterpret_cast<const uint8_t*>(body.data()), body.size()};
    }
};

using HttpFormFields = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, PostForm };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpFormFields form; // PostForm only: sent url-encoded by the client
};

// Names one request; stays valid (and reads as not pending) after it ends.
struct HttpHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Web requests, completed on the main thread in a later frame, never inside the
// call that made them. Only http and https addresses are fetched, redirects
// included. A request with an owner is cancelled when the owner is destroyed: its
// callback never runs after that.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;

    virtual HttpHandle Send(HttpRequest request, const Component* owner, Callback done) = 0;
    // The callback will not run. Harmless for a request that has ended.
    virtual void Cancel(HttpHandle handle) = 0;
    virtual bool IsPending(HttpHandle handle) const = 0;

    HttpHandle Get(std::string url, const Component* owner, Callback done)
    {
        return Send({HttpMethod::Get, std::move(url), {}}, owner, std::move(done));
    }
    HttpHandle PostForm(std::string url, HttpFormFields fields, const Component* owner, Callback done)
    {
        return Send({HttpMethod::PostForm, std::move(url), std::move(fields)}, owner, std::move(done));
    }

    // The scheme of an address, lower-cased, when it is http or https; empty otherwise.
    static std::string_view AllowedScheme(std::string_view url);
};

} // namespace engine
