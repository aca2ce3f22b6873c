/*
 * Checks the reward request of the settings menu from the tap on its tile to the granted keys,
 * against a real HTTP server on the loopback address. RewardServer answers from its own thread
 * with what the test has set, while the harness steps the game's frames on the test thread.
 * RewardFixture points the settings at that server before the scene is built and opens the
 * settings screen. A test then sets the answer, taps the tile, waits with WaitForAnswer, and
 * compares the key count, the busy indicator and the dialog.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "data/item/Inventory.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/frame/LoadingIndicator.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/setting/SettingTasks.hpp"

using namespace zib;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;

namespace {

constexpr const char* kSetting = "PopupUI/Popups/Setting";
constexpr const char* kCheckTile = "PopupUI/Popups/Setting/Panel/Menu/RewardCheck";
constexpr const char* kConfirm = "PopupUI/Dialogs/ConfirmPopup";
constexpr const char* kConfirmTitle = "PopupUI/Dialogs/ConfirmPopup/Panel/Title";
constexpr const char* kConfirmText = "PopupUI/Dialogs/ConfirmPopup/Panel/Contents";

// The publisher's reward server on 127.0.0.1: it answers the reward path with the status and body the test
// sets, and while held it waits (at most a few seconds) for the test to let the answer go.
class RewardServer {
public:
    RewardServer()
    {
        // Runs on a server thread, so it touches the shared fields under m_mutex.
        m_server.Post(std::string(SettingTasks::kRewardPath), [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_requests;
            m_idx = req.get_param_value("idx");
            m_gameId = req.get_param_value("gameid");
            m_fields = req.params.size();
            // The wait gives up the mutex, so the test can still call Requests() or Release()
            // meanwhile. Status and body are read after it, so an Answer() made during the hold
            // still counts. The five seconds let a held request end even when a failed test does
            // not release it.
            m_cv.wait_for(lock, std::chrono::seconds(5), [this] { return !m_hold; });
            res.status = m_status;
            res.set_content(m_body, "text/plain");
        });
        // The system picks a free port, and it is known before the thread starts, so Host() can
        // read m_port without the lock.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // The constructor returns once the server is running, so the first request finds it
        // listening. The spin count bounds this wait.
        for (long spins = 0; !m_server.is_running() && spins < 100'000'000; ++spins)
            std::this_thread::yield();
    }
    ~RewardServer()
    {
        // The order matters: a held handler is let go first, then the server stops, then the
        // thread is joined. Destroying a thread that is still joinable would end the whole
        // program.
        Release();
        m_server.stop();
        m_thread.join();
    }

    std::string Host() const { return engine::StrCat("http://127.0.0.1:", m_port); }
    void Answer(int status, std::string body)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_status = status;
        m_body = std::move(body);
    }
    void Hold()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hold = true;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hold = false;
        m_cv.notify_all();
    }
    int Requests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    std::string Idx()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_idx;
    }
    std::string GameId()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_gameId;
    }
    size_t Fields()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_fields;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    // Guards the fields from m_hold down, which the server thread and the test thread share.
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_hold = false;
    int m_status = 200;
    std::string m_body = "0";
    int m_requests = 0;
    std::string m_idx;
    std::string m_gameId;
    size_t m_fields = 0;
};

std::string Phrase(const char* id) { return LocalizationManager::Instance().GetText("UI", id); }

// The keys a reward grants are stored under the PEANUT item id.
int64_t Keys() { return Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT); }

bool BusyShown()
{
    const LoadingIndicator* busy = PopupManager::Instance()->loadingIndicator();
    // A missing indicator counts as not shown.
    return busy && busy->IsOpen();
}

// Frames until the request is answered (the server runs in its own thread, so this waits in real time too).
bool WaitForAnswer(MainSceneHarness& h)
{
    // Real time, since frames can pass much faster than the server answers. Ten seconds is longer
    // than the server's own five-second hold, so a request left held still gets its answer within
    // the limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (SettingTasks::Instance()->IsRewardCheckRunning()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        h.Frames(1);
    }
    // One more frame runs after the check has ended, before the caller looks at the dialog and the
    // keys.
    h.Frames(1);
    return true;
}

// The member order is the setup order: the host setting needs the server's port, and the settings
// are in place before the scene exists. Destruction runs backwards, so the scene is gone before
// the server stops.
struct RewardFixture {
    RewardServer server;
    engine::ScopedSetting host{SettingTasks::kHostSetting, server.Host()};
    engine::ScopedSetting gameId{SettingTasks::kGameIdSetting, "zibrun-test"};
    engine::ScopedSetting loopback{SettingTasks::kLoopbackHttpSetting, "true"};
    MainSceneHarness h;

    RewardFixture()
    {
        PopupManager::Find<IPopupFront>(PopupManager::Instance()->i_objSetting)->Open();
        h.Frames(1);
    }
};

} // namespace

TEST(RewardCheck, OnlyAWhole2xxIntegerWithinTheCapGrantsKeysAndTheBusyIndicatorAlwaysCloses)
{
    RewardFixture f;
    MainSceneHarness& h = f.h;
    // Blanks around the number and a plus sign are accepted, while "3 keys", "3.5" and "0x10" are
    // not whole integers. The cap lies between 500 and 501, and 2147483648 is one more than a
    // 32-bit int holds. A good number under status 404 or 500 grants nothing.
    struct Case {
        int status;
        const char* body;
        int64_t granted; // -1: no popup at all
    } cases[] = {
        {200, "3", 3},           {200, " 3 \r\n", 3},  {200, "+7", 7},        {200, "500", 500},
        {200, "0", 0},           {200, "-1", 0},       {200, "abc", 0},       {200, "3 keys", 0},
        {200, "99999999999", 0}, {200, "501", 0},      {200, "", 0},          {500, "5", 0},
        {404, "5", 0},           {200, "3.5", 0},      {200, "0x10", 0},      {200, "2147483648", 0},
    };
    for (const Case& c : cases) {
        f.server.Answer(c.status, c.body);
        // Read anew in each round, because earlier rounds add up: after the first four cases the
        // count is 3 + 3 + 7 + 500 = 513 higher.
        const int64_t before = Keys();
        auto click = h.ui.Click(kCheckTile);
        ASSERT_TRUE(click) << click;
        ASSERT_TRUE(WaitForAnswer(h)) << c.body;
        EXPECT_FALSE(BusyShown()) << c.body;
        EXPECT_EQ(Keys(), before + c.granted) << c.status << " '" << c.body << "'";
        ASSERT_TRUE(h.Shown(kConfirm)) << c.body;
        // A well-formed "0" also ends in the failure dialog, since it grants nothing.
        if (c.granted > 0) {
            EXPECT_EQ(*h.ui.PlainText(kConfirmTitle), Phrase("NOTIFY_CHECK_PROCESS_SUCCESS_TITLE"));
            EXPECT_EQ(*h.ui.PlainText(kConfirmText),
                      engine::Format(Phrase("NOTIFY_CHECK_PROCESS_SUCCESS"), c.granted));
        } else {
            EXPECT_EQ(*h.ui.PlainText(kConfirmTitle), Phrase("NOTIFY_CHECK_PROCESS_FAIL_TITLE")) << c.body;
        }
        // Back closes the dialog, which would otherwise cover the tile in the next round.
        ASSERT_TRUE(h.ui.PressBack());
        EXPECT_EQ(h.BackStack(), (Names{"Lobby", "Setting"}));
    }
    // The form holds exactly the player's id and the game's id.
    EXPECT_EQ(f.server.Idx(), MyInfo::Instance().UserID());
    EXPECT_EQ(f.server.GameId(), "zibrun-test");
    EXPECT_EQ(f.server.Fields(), 2u);
}

TEST(RewardCheck, ASlowReplyStillCountsAfterTheSettingsClosedAndASecondTapWaits)
{
    RewardFixture f;
    MainSceneHarness& h = f.h;
    f.server.Answer(200, "4");
    // Held before the tap, so that the reply cannot arrive while the checks below still expect a
    // running request.
    f.server.Hold();
    ASSERT_TRUE(h.ui.Click(kCheckTile));
    // The busy indicator blocks the screen and the back key meanwhile; the settings close from code anyway.
    EXPECT_FALSE(h.ui.Click(kCheckTile));
    h.ui.PressBack();
    EXPECT_TRUE(h.Shown(kSetting));
    PopupManager::Find<ISettingScreen>(PopupManager::Instance()->i_objSetting)->CloseForce();
    // Goes past the blocked screen straight to the code. The check that is already running makes
    // this call do nothing, which the single request counted at the end confirms.
    SettingTasks::Instance()->StartRewardCheck("someone else");
    h.Frames(30);
    EXPECT_TRUE(BusyShown());
    // Taken before the release, as the reply may be counted in any frame after it.
    const int64_t before = Keys();
    f.server.Release();
    ASSERT_TRUE(WaitForAnswer(h));
    EXPECT_FALSE(BusyShown());
    EXPECT_EQ(Keys(), before + 4);
    EXPECT_EQ(f.server.Requests(), 1);
    EXPECT_TRUE(h.Shown(kConfirm));
}

// The client stops reading past its body limit, so such a reply counts as none came (the log says why).
TEST(RewardCheck, AReplyPastTheBodyLimitGrantsNothing)
{
    // Set before the fixture, so the limit holds from the moment the scene is built.
    engine::ScopedSetting limit("http.max_body_bytes", "64");
    RewardFixture f;
    MainSceneHarness& h = f.h;
    // A body of 4096 digits is 64 times the limit. It opens no dialog at all, unlike a complete
    // reply with a bad number, which opens the failure dialog.
    f.server.Answer(200, std::string(4096, '1'));
    const int64_t before = Keys();
    ASSERT_TRUE(h.ui.Click(kCheckTile));
    ASSERT_TRUE(WaitForAnswer(h));
    EXPECT_FALSE(BusyShown());
    EXPECT_EQ(Keys(), before);
    EXPECT_FALSE(h.Shown(kConfirm));
}

TEST(RewardCheck, NoAnswerShowsNothingAndAnAddressThatIsNotHttpsSendsNothing)
{
    MainSceneHarness h;
    PopupManager::Find<IPopupFront>(PopupManager::Instance()->i_objSetting)->Open();
    h.Frames(1);
    const int64_t before = Keys();
    {
        // A port nobody listens on.
        engine::ScopedSetting host(SettingTasks::kHostSetting, "http://127.0.0.1:1");
        // Plain http to the loopback address is accepted while this setting is on. It ends with
        // the block, so such an address is refused in the list below.
        engine::ScopedSetting loopback(SettingTasks::kLoopbackHttpSetting, "true");
        ASSERT_TRUE(h.ui.Click(kCheckTile));
        ASSERT_TRUE(WaitForAnswer(h));
        EXPECT_FALSE(BusyShown());
        EXPECT_FALSE(h.Shown(kConfirm));
    }
    // Besides a missing address, these are plain http to another host, loopback http without its
    // setting, another scheme, an address with a path and one with a user name.
    for (const char* bad : {"", "http://rewards.example.com", "http://127.0.0.1:8080", "ftp://rewards.example.com",
                            "https://rewards.example.com/other", "https://user@rewards.example.com"}) {
        engine::ScopedSetting host(SettingTasks::kHostSetting, bad);
        EXPECT_FALSE(SettingTasks::RewardUrl()) << bad;
        ASSERT_TRUE(h.ui.Click(kCheckTile)) << bad;
        // The refusal happens within the tap, so there is no answer to wait for and the dialog is
        // already there.
        EXPECT_FALSE(SettingTasks::Instance()->IsRewardCheckRunning()) << bad;
        EXPECT_FALSE(BusyShown()) << bad;
        EXPECT_EQ(*h.ui.PlainText(kConfirmTitle), Phrase("NOTIFY_CHECK_PROCESS_FAIL_TITLE")) << bad;
        ASSERT_TRUE(h.ui.PressBack());
    }
    EXPECT_EQ(Keys(), before);
    // A port is kept, and the closing slash is not doubled when the path is added.
    engine::ScopedSetting host(SettingTasks::kHostSetting, "https://rewards.example.com:8443/");
    EXPECT_EQ(SettingTasks::RewardUrl().value_or(""), "https://rewards.example.com:8443/OrvaleGameData/GameReward.aspx");
}
