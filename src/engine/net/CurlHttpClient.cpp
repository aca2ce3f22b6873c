/*
 * Runs HTTP requests on one libcurl multi handle and reports their results from Poll. Send stores
 * a Transfer in m_requests and hands its easy handle to libcurl, or queues the id in m_finished at
 * once when the request cannot start. Poll drives libcurl, which fills the Transfer through OnBody
 * and OnHeader; Finish then turns the outcome into a response and queues the id. Poll last takes
 * each queued Transfer out of the map and runs its callback, so a callback may change or destroy
 * the client.
 */
#include "engine/net/CurlHttpClient.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Settings.hpp"

namespace engine {

// The state of one request from Send until delivery or cancellation. libcurl holds raw pointers to
// this object and to its buffers, so it lives behind a unique_ptr and must not change address
// while the easy handle exists.
struct CurlHttpClient::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    // Tells a request made without an owner from one whose owner has since gone, as owner is empty
    // in both cases.
    bool owned = false;
    Ref<Component> owner;
    Callback done;
    HttpResponse response;
    // libcurl does not copy POST data, so the encoded form has to stay here until the easy handle
    // is cleaned up.
    std::string postFields;
    std::string reason; // the last status line's reason phrase
    uint64_t maxBody = 0;
    // Lets Finish name the size cap as the cause; libcurl itself reports the abort as a write
    // error.
    bool overCap = false;
    bool finished = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

} // namespace

// libcurl calls this for each chunk, and a return value other than n makes it stop the transfer.
// The size test comes before the append, so the body never grows past the cap: with a cap of 10
// and 8 bytes held, a chunk of 2 is taken and one of 3 aborts.
size_t CurlHttpClient::OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->response.body.size() + n > t->maxBody) {
        t->overCap = true;
        return 0; // aborts the transfer
    }
    t->response.body.append(data, n);
    return n;
}

size_t CurlHttpClient::OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    // "HTTP/1.1 404 Not Found": each redirect hop sends one; the last one counts.
    if (line.starts_with("HTTP/")) {
        // In "HTTP/1.1 404 Not Found" code is 8 and reason is 12, so the phrase starts at 13. With
        // no space at all, npos is passed on as it is, because npos + 1 would wrap to 0 and search
        // from the start.
        size_t code = line.find(' ');
        size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        // Cleared before the phrase is looked for, so a hop without one does not keep the phrase
        // of the hop before.
        t->reason.clear();
        if (reason != std::string_view::npos) {
            std::string_view text = line.substr(reason + 1);
            while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
                text.remove_suffix(1);
            t->reason.assign(text.substr(0, 128));
        }
    }
    return n;
}

namespace {

// Builds name=value pairs joined by '&', both sides percent-encoded: the field q with value "a
// b&c" becomes q=a%20b%26c. A null from the escape call is written as empty text, and curl_free
// accepts null.
std::string EncodeForm(CURL* easy, const HttpFormFields& fields)
{
    std::string out;
    for (const auto& [name, value] : fields) {
        char* n = curl_easy_escape(easy, name.data(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(easy, value.data(), static_cast<int>(value.size()));
        if (!out.empty())
            out.push_back('&');
        out.append(n ? n : "").append("=").append(v ? v : "");
        curl_free(n);
        curl_free(v);
    }
    return out;
}

} // namespace

CurlHttpClient::Options CurlHttpClient::Options::FromSettings()
{
    Options o;
    // The fallbacks are the member defaults of a fresh Options. The floor is 1 because libcurl
    // reads 0 as its own default for the connect timeout and as no limit for the total one.
    o.connectTimeoutMs = static_cast<long>(std::max<int64_t>(1, Settings::GetInt("http.connect_timeout_ms", o.connectTimeoutMs)));
    o.totalTimeoutMs = static_cast<long>(std::max<int64_t>(1, Settings::GetInt("http.total_timeout_ms", o.totalTimeoutMs)));
    // A negative setting would turn into a huge cap in the unsigned cast, so it becomes 0, with
    // which OnBody accepts no body bytes.
    o.maxBodyBytes = static_cast<uint64_t>(std::max<int64_t>(0, Settings::GetInt("http.max_body_bytes", static_cast<int64_t>(o.maxBodyBytes))));
    // The lower bound matters: libcurl takes -1 as unlimited redirects.
    o.maxRedirects = static_cast<long>(std::clamp<int64_t>(Settings::GetInt("http.max_redirects", o.maxRedirects), 0, 20));
    o.userAgent = Settings::GetString("http.user_agent", o.userAgent);
    return o;
}

CurlHttpClient::CurlHttpClient(Options options) : m_options(std::move(options)), m_alive(std::make_shared<bool>(true))
{
    static std::once_flag once;
    // libcurl's global setup runs once per process, before the first handle, however many clients
    // are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
    if (!m_multi)
        Log::Error("HTTP: libcurl could not start; every request will fail");
}

// Clearing the flag tells a Poll that is still on the stack that its client is gone. The easy
// handles leave the multi handle before it is cleaned up, the order libcurl asks for. Callbacks
// still waiting are dropped.
CurlHttpClient::~CurlHttpClient()
{
    *m_alive = false;
    for (auto& [id, transfer] : m_requests)
        Remove(*transfer);
    m_requests.clear();
    if (m_multi)
        curl_multi_cleanup(Multi(m_multi));
}

// Tried at each Send, so a client made before the application starts is hooked by a later request.
// With no current application nothing is subscribed and Poll must be called by hand.
void CurlHttpClient::Hook()
{
    if (m_hook.IsConnected())
        return;
    if (Application* app = Application::Current())
        m_hook = app->Phase(FramePhase::Input).Subscribe([this] { Poll(); });
}

HttpHandle CurlHttpClient::Send(HttpRequest request, const Component* owner, Callback done)
{
    Hook();
    auto t = std::make_unique<Transfer>();
    // Ids start at 1 and count up, so an empty handle matches no request and an old handle does
    // not come to name a new one.
    t->id = m_nextId++;
    t->owned = owner != nullptr;
    t->owner = const_cast<Component*>(owner);
    t->done = std::move(done);
    t->maxBody = m_options.maxBodyBytes;
    const uint64_t id = t->id;

    // A refused address fails on the next poll, like any other failure.
    std::string_view scheme = AllowedScheme(request.url);
    if (scheme.empty()) {
        t->response.error = "only http and https addresses are fetched";
        t->finished = true;
    } else if (!m_multi || !(t->easy = curl_easy_init())) {
        t->response.error = "libcurl could not start the request";
        t->finished = true;
    }
    // Both failures above leave easy null, so there is no handle to clean up.
    if (t->finished) {
        m_finished.push_back(id);
        m_requests.emplace(id, std::move(t));
        return {id};
    }

    CURL* e = t->easy;
    // Every option is checked and the request fails closed: a refused one (a
    // libcurl without protocol lists, a value over its limits) must not leave
    // the transfer running on libcurl's defaults, which allow every scheme.
    CURLcode rc = CURLE_OK;
    // The first refusal stays in rc and the later calls are skipped. Values pass through a
    // variadic call, so each must already have the type its option expects: long, curl_off_t or a
    // pointer.
    auto set = [&rc, e](CURLoption option, auto value) {
        if (rc == CURLE_OK)
            rc = curl_easy_setopt(e, option, value);
    };
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, m_options.maxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, m_options.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, m_options.totalTimeoutMs);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<uint64_t>(m_options.maxBodyBytes, INT64_MAX)));
    set(CURLOPT_USERAGENT, m_options.userAgent.c_str());
    set(CURLOPT_WRITEFUNCTION, &OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(t.get()));
    set(CURLOPT_HEADERFUNCTION, &OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(t.get()));
    set(CURLOPT_ERRORBUFFER, t->errorBuffer);
    set(CURLOPT_PRIVATE, static_cast<void*>(t.get()));
    // A plain request sets no method because libcurl defaults to GET; setting the POST fields
    // switches it to POST.
    if (request.method == HttpMethod::PostForm) {
        t->postFields = EncodeForm(e, request.form);
        set(CURLOPT_POSTFIELDS, t->postFields.c_str());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postFields.size()));
    }
    // The handle has not joined the multi handle yet, so it is cleaned up directly. A null easy
    // makes the later Remove do nothing.
    if (rc != CURLE_OK) {
        curl_easy_cleanup(e);
        t->easy = nullptr;
        t->response.error = StrCat("libcurl refused an option of the request: ", curl_easy_strerror(rc));
        t->finished = true;
        m_finished.push_back(id);
        m_requests.emplace(id, std::move(t));
        return {id};
    }
    if (curl_multi_add_handle(Multi(m_multi), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        t->easy = nullptr;
        t->response.error = "libcurl could not queue the request";
        t->finished = true;
        m_finished.push_back(id);
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to libcurl
    // still hold.
    m_requests.emplace(id, std::move(t));
    return {id};
}

void CurlHttpClient::Remove(Transfer& t)
{
    if (!t.easy)
        return;
    // Finish has already detached a finished handle; a running one must be detached before its
    // cleanup.
    if (!t.finished && m_multi)
        curl_multi_remove_handle(Multi(m_multi), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
}

// An id still queued in m_finished may stay there, as Poll skips ids it cannot find in the map.
void CurlHttpClient::Cancel(HttpHandle handle)
{
    auto it = m_requests.find(handle.id);
    if (it == m_requests.end())
        return;
    Remove(*it->second);
    m_requests.erase(it);
}

// A finished request still counts as pending until Poll takes it out, just before its callback.
bool CurlHttpClient::IsPending(HttpHandle handle) const { return m_requests.count(handle.id) > 0; }

// Needs a live easy handle, which Poll cleans up later. The size cap is tested first, since the
// abort in OnBody also arrives as a libcurl error. Then come transport errors, statuses outside
// 2xx, and success.
void CurlHttpClient::Finish(Transfer& t, int code)
{
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(Multi(m_multi), t.easy);
    t.finished = true;
    HttpResponse& r = t.response;
    r.status = static_cast<int>(status);
    const auto c = static_cast<CURLcode>(code);
    if (t.overCap || c == CURLE_FILESIZE_EXCEEDED) {
        r.error = StrCat("the reply is larger than ", t.maxBody, " bytes");
        r.body.clear();
    } else if (c != CURLE_OK) {
        r.error = curl_easy_strerror(c);
        if (t.errorBuffer[0] != '\0')
            r.error = StrCat(r.error, ": ", t.errorBuffer);
    } else if (status < 200 || status > 299) {
        r.error = t.reason.empty() ? StrCat("HTTP ", status) : StrCat("HTTP ", status, " ", t.reason);
    } else {
        r.ok = true;
    }
    // A transfer can fail after its status line came, such as a timeout halfway through a 200
    // reply. Its status goes back to 0, so a non-zero one means the reply was complete.
    if (!r.ok)
        r.status = c == CURLE_OK ? r.status : 0;
    m_finished.push_back(t.id);
}

void CurlHttpClient::Poll()
{
    if (m_requests.empty())
        return;
    if (m_multi) {
        int running = 0;
        curl_multi_perform(Multi(m_multi), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi(m_multi), &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            // The result is read from msg before Finish detaches the handle, which makes msg
            // invalid.
            if (t)
                Finish(*t, msg->data.result);
        }
    }
    // An owner that is gone takes its requests with it.
    for (auto it = m_requests.begin(); it != m_requests.end();) {
        if (it->second->owned && !it->second->owner) {
            Remove(*it->second);
            it = m_requests.erase(it);
        } else {
            ++it;
        }
    }
    if (m_finished.empty())
        return;
    // Callbacks may send, cancel or destroy this client: take each result out first.
    std::vector<uint64_t> finished;
    // Requests that fail inside a callback go into the emptied member and wait for the next Poll,
    // and this loop's list stays untouched.
    finished.swap(m_finished);
    // This copy keeps the flag readable after a callback has destroyed the client.
    std::shared_ptr<bool> alive = m_alive;
    for (uint64_t id : finished) {
        auto it = m_requests.find(id);
        // An earlier callback in this loop may have cancelled it.
        if (it == m_requests.end())
            continue;
        // Held locally, the Transfer outlives the client if its own callback destroys it.
        std::unique_ptr<Transfer> t = std::move(it->second);
        m_requests.erase(it);
        Remove(*t);
        // The owner is tested again because an earlier callback may have destroyed it since the
        // sweep above.
        if (t->done && (!t->owned || t->owner))
            t->done(t->response);
        if (!*alive)
            return;
    }
}

void CurlHttpClient::WaitForActivity(int maxMs)
{
    if (!m_multi || m_requests.size() == m_finished.size())
        return;
    int fds = 0;
    // Waits without moving transfers on, so a Poll has to follow. A negative maxMs becomes 0,
    // which returns without waiting.
    curl_multi_poll(Multi(m_multi), nullptr, 0, std::max(maxMs, 0), &fds);
}

} // namespace engine
