/*
 * Checks an HTTP client driven by frames: requests are sent at once or queued, and their callbacks
 * run from later app steps. The libcurl client talks to a small server on the loopback address
 * whose routes give plain, binary, oversized, redirected and delayed answers, and Fetch steps the
 * app until the callback has stored a result. The server's handlers run on another thread, so what
 * they record is shared with the test under a mutex. The last tests hold the fake client to the
 * same delivery rules and check the reachability setting.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/net/CurlHttpClient.hpp"
#include "engine/net/FakeHttpClient.hpp"
#include "engine/net/SettingsReachability.hpp"
#include "support/LoopbackServer.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An empty component: the tests need only its lifetime, to tie a request to a game object.
class Owner : public Component {};

// The loopback server with the routes these tests use. Its slow route waits at most kSlowLimit for the test
// to let it go, so a broken client cannot hang the test.
class LoopbackServer {
public:
    // Far above the 400 ms total timeout in TestOptions, so the client gives up on the slow route
    // well before the server answers it.
    static constexpr auto kSlowLimit = std::chrono::seconds(3);

    LoopbackServer() : m_server([this](httplib::Server& server) { AddRoutes(server); }) {}

    // Runs before the members go, so a handler still waiting in the slow route is let go at once;
    // otherwise joining the server's thread could take up to kSlowLimit.
    ~LoopbackServer() { Release(); }

    std::string Url(std::string_view path) const { return m_server.Url(path); }
    // Takes no lock, so call it before sending the request to /to-file that reads the target.
    void SetFileTarget(std::string url) { m_fileTarget = std::move(url); }
    // The release is lasting: a slow request that arrives after it is answered without waiting.
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_slowCv.notify_all();
    }
    int Requests() const { return m_server.Requests(); }
    // This getter and the two below return copies made under the lock, because the form route
    // writes these strings on the server's thread.
    std::string LastIdx()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastIdx;
    }
    std::string LastGameId()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastGameId;
    }
    std::string LastContentType()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastContentType;
    }

private:
    void AddRoutes(httplib::Server& server)
    {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, runner", "text/plain");
        });
        server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the first byte is zero: built from the literal alone,
            // the string would be empty.
            res.set_content(std::string("\x00\xff\x10\x00zz\x80", 7), "application/octet-stream");
        });
        server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lastContentType = req.get_header_value("Content-Type");
            m_lastIdx = req.get_param_value("idx");
            m_lastGameId = req.get_param_value("gameid");
            // The spaces round the digit show whether the client hands the body over untrimmed.
            res.set_content(" 5 ", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // Twice the 2048-byte cap, with the length announced in the headers, so the client can
            // refuse it before reading the body.
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // The same 4096 bytes in four parts with no length announced, so the cap has to be
            // applied while the data comes in.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::string part(1024, 'y');
                for (int i = 0; i < 4; ++i)
                    sink.write(part.data(), part.size());
                sink.done();
                return true;
            });
        });
        server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(m_fileTarget);
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Waiting gives up the mutex, so Release and the other routes can take it meanwhile.
            // The predicate covers a release that came before the wait and wake-ups without one.
            m_slowCv.wait_for(lock, kSlowLimit, [this] { return m_released; });
            res.set_content("late", "text/plain");
        });
    }

    std::mutex m_mutex;
    std::condition_variable m_slowCv;
    bool m_released = false;
    std::string m_lastIdx, m_lastGameId, m_lastContentType;
    std::string m_fileTarget = "file:///etc/hostname";
    // Last: it stops (and joins its thread) before the state its routes use goes.
    testsupport::LoopbackServer m_server;
};

// The limits are picked to fit the routes: 400 ms runs out during /slow, and 2048 bytes lies
// between the short answers and the 4096 of the two big ones.
CurlHttpClient::Options TestOptions()
{
    CurlHttpClient::Options o;
    o.connectTimeoutMs = 2000;
    o.totalTimeoutMs = 400;
    o.maxBodyBytes = 2048;
    o.maxRedirects = 3;
    return o;
}

class HttpLoopback : public ::testing::Test {
protected:
    HttpLoopback() : http(TestOptions()) {}

    // Frames until the result is in, letting the sockets move between frames.
    // The budget is frames, not time: 2000 waits of at most 5 ms.
    const HttpResponse& Fetch(HttpRequest request, const Component* owner = nullptr)
    {
        // Cleared first, or the answer to an earlier Fetch would end the loop at once. The
        // returned reference points into this member, so a caller has to finish with one response
        // before fetching the next.
        result.reset();
        http.Send(std::move(request), owner, [this](const HttpResponse& r) { result = r; });
        for (int i = 0; i < 2000 && !result; ++i) {
            http.WaitForActivity(5);
            app.Step();
        }
        // The failure is recorded without leaving the function, and an empty response is then put
        // in so that the return below has something to refer to.
        EXPECT_TRUE(result.has_value()) << "no answer within the frame budget";
        if (!result)
            result = HttpResponse{};
        return *result;
    }
    const HttpResponse& Get(std::string_view path) { return Fetch({HttpMethod::Get, server.Url(path), {}}); }

    // The order matters when the fixture is torn down: members go in reverse, so the client goes
    // before the app and the server it uses.
    LoopbackServer server;
    Application app;
    CurlHttpClient http;
    std::optional<HttpResponse> result;
};

} // namespace

TEST_F(HttpLoopback, GetsTextAndExactBytes)
{
    const HttpResponse& text = Get("/hello");
    EXPECT_TRUE(text.ok) << text.error;
    EXPECT_EQ(text.status, 200);
    EXPECT_EQ(text.Text(), "hello, runner");

    const HttpResponse& bytes = Get("/bytes");
    ASSERT_TRUE(bytes.ok) << bytes.error;
    // Compared as a vector so that the zero bytes and the full length of 7 count; a C string
    // comparison would stop at the first byte.
    const std::vector<uint8_t> expected = {0x00, 0xff, 0x10, 0x00, 'z', 'z', 0x80};
    EXPECT_EQ(std::vector<uint8_t>(bytes.Bytes().begin(), bytes.Bytes().end()), expected);
}

TEST_F(HttpLoopback, PostsFormFieldsUrlEncoded)
{
    // The values hold characters with a meaning of their own in a form body (&, =, +, % and the
    // space) and a two-byte UTF-8 letter. Sent unescaped, "12 & 3=4" would be split at the & and
    // reach the server as a shorter idx.
    const HttpResponse& r =
        Fetch({HttpMethod::PostForm, server.Url("/form"), {{"idx", "12 & 3=4"}, {"gameid", "zib+run/\xc3\xbc%"}}});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.Text(), " 5 ");
    EXPECT_EQ(server.LastIdx(), "12 & 3=4");
    EXPECT_EQ(server.LastGameId(), "zib+run/\xc3\xbc%");
    EXPECT_EQ(server.LastContentType(), "application/x-www-form-urlencoded");
}

TEST_F(HttpLoopback, FollowsRedirectsBetweenHttpAddresses)
{
    const HttpResponse& r = Get("/redirect");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.Text(), "hello, runner");
}

TEST_F(HttpLoopback, FailuresSayWhyAndKeepNothingOverTheCap)
{
    // A status of 0 stands for a request that ended without a usable answer. A 404 is an answer,
    // so it keeps its status, yet still counts as not ok.
    struct Case {
        const char* path;
        int status;
        const char* errorFragment;
    };
    const Case cases[] = {
        {"/missing", 404, "HTTP 404 Not Found"},
        {"/big", 0, "larger than 2048 bytes"},
        {"/big-chunked", 0, "larger than 2048 bytes"},
        {"/slow", 0, "Timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse& r = Get(c.path);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << r.error;
        EXPECT_LE(r.body.size(), 2048u);
    }
}

TEST_F(HttpLoopback, ARedirectToALocalFileIsRefused)
{
    // The process id in the name keeps test runs going on at the same time from sharing the file.
    fs::path secret = fs::temp_directory_path() / StrCat("zibrun-http-secret-", static_cast<long>(getpid()));
    std::ofstream(secret) << "local secret marker";
    server.SetFileTarget("file://" + secret.string());

    const HttpResponse& r = Get("/to-file");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // The file exists and can be read, so a client that followed the redirect would have the
    // marker in its body; checking ok alone would not show that.
    EXPECT_EQ(r.body.find("secret marker"), std::string::npos);
    fs::remove(secret);
}

TEST_F(HttpLoopback, OtherSchemesFailOnALaterFrameWithoutTouchingTheNetwork)
{
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://a", "HTTP:/x", ""}) {
        SCOPED_TRACE(url);
        bool called = false;
        HttpResponse got;
        HttpHandle h = http.Get(url, nullptr, [&](const HttpResponse& r) {
            called = true;
            got = r;
        });
        // The callback must not run inside Get: callers may count on having the handle before any
        // answer, even for an address refused out of hand.
        EXPECT_FALSE(called) << "answered inside the call";
        EXPECT_TRUE(http.IsPending(h));
        app.Step();
        EXPECT_TRUE(called);
        EXPECT_FALSE(got.ok);
        EXPECT_NE(got.error.find("only http and https"), std::string::npos);
    }
    EXPECT_EQ(server.Requests(), 0);
}

// An option libcurl refuses (here an address over its 8 MB input limit)
// fails the request: it is never sent on libcurl's defaults.
TEST_F(HttpLoopback, ARefusedOptionFailsTheRequestWithoutSendingIt)
{
    // 9u << 20 is 9,437,184 characters, which is enough to pass the limit.
    const HttpResponse& r = Get("/hello?" + std::string(9u << 20, 'a'));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("libcurl refused an option"), std::string::npos) << r.error;
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(HttpLoopback, ARequestGoesWithItsOwnerOrItsCancel)
{
    GameObject* go = GameObject::Create("panel");
    Owner* owner = go->AddComponent<Owner>();
    int calls = 0;
    // Both requests go to the slow route, so neither can finish before it is dropped: one through
    // the end of its owner, the other through Cancel.
    HttpHandle owned = http.Get(server.Url("/slow"), owner, [&](const HttpResponse&) { ++calls; });
    HttpHandle cancelled = http.Get(server.Url("/slow"), nullptr, [&](const HttpResponse&) { ++calls; });
    app.Step();
    ASSERT_TRUE(http.IsPending(owned));

    Destroy(go);
    http.Cancel(cancelled);
    app.Step();
    EXPECT_FALSE(http.IsPending(owned));
    EXPECT_FALSE(http.IsPending(cancelled));
    EXPECT_EQ(http.PendingCount(), 0u);

    // Lets the server send its answers now, then gives them 50 rounds of up to 2 ms to arrive. A
    // callback kept by mistake would show up in calls.
    server.Release();
    for (int i = 0; i < 50; ++i) {
        http.WaitForActivity(2);
        app.Step();
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpLoopback, ACallbackMayStartTheNextRequest)
{
    std::string second;
    // The second request is sent while the client is still delivering the first, so its
    // bookkeeping has to stand a new entry at that moment. The string is declared outside both
    // lambdas because the inner one writes to it frames later.
    http.Get(server.Url("/hello"), nullptr, [&](const HttpResponse&) {
        http.Get(server.Url("/redirect"), nullptr, [&](const HttpResponse& r) { second = std::string(r.Text()); });
    });
    for (int i = 0; i < 2000 && second.empty(); ++i) {
        http.WaitForActivity(5);
        app.Step();
    }
    EXPECT_EQ(second, "hello, runner");
}

TEST(FakeHttpClient, RepliesAFrameLaterWithTheRealClientsRules)
{
    Application app;
    FakeHttpClient http;
    http.Route("http://list.test/moregame.json", FakeHttpClient::Ok("{}"));
    http.Route("http://list.test/missing", FakeHttpClient::Status(404));
    http.Stall("http://list.test/slow");
    Owner* owner = GameObject::Create("owner")->AddComponent<Owner>();

    std::vector<std::string> seen;
    auto record = [&](const char* tag) {
        // The tag is captured by value, since it is a parameter of the outer lambda and is gone
        // once that returns; seen outlives every callback and is taken by reference.
        return [&seen, tag](const HttpResponse& r) { seen.push_back(StrCat(tag, ":", r.ok, ":", r.status)); };
    };
    http.Get("http://list.test/moregame.json", nullptr, record("list"));
    http.Get("http://list.test/missing", nullptr, record("missing"));
    http.Get("file:///etc/passwd", nullptr, record("file"));
    HttpHandle slow = http.Get("http://list.test/slow", nullptr, record("slow"));
    http.Get("http://list.test/moregame.json", owner, record("owned"));
    // Destroyed before any step, so the "owned" reply must be missing from the list below,
    // although the request itself is still counted: hence 2 for that address.
    Destroy(owner->gameObject());
    EXPECT_TRUE(seen.empty());

    app.Step(3);
    // Replies come in the order of the requests, and the file address is refused with status 0, as
    // the libcurl client does. The stalled request stays pending and adds no entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"list:true:200", "missing:false:404", "file:false:0"}));
    EXPECT_TRUE(http.IsPending(slow));
    EXPECT_EQ(http.CountFor("http://list.test/moregame.json"), 2);
}

TEST(Reachability, FollowsTheSetting)
{
    struct Case {
        const char* mode;
        bool expected;
    };
    // Asked of the machine and not written down, because the answer depends on where the test
    // runs. An unknown mode such as "sometimes" has to behave like "auto".
    const bool autoAnswer = SettingsReachability::AnyInterfaceUp();
    for (const Case& c : {Case{"online", true}, Case{"offline", false}, Case{"auto", autoAnswer},
                          Case{"sometimes", autoAnswer}}) {
        SCOPED_TRACE(c.mode);
        ScopedSetting mode("net.reachability", c.mode);
        EXPECT_EQ(SettingsReachability().IsReachable(), c.expected);
    }
}
