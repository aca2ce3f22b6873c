/*
 * Tests the panel that shows other games, using a real HTTP client against a loopback server. A
 * test sets the server's list and pictures, opens a panel and steps the application while the
 * sockets move, until the panel has reached step 2 with its icons or has closed. Closing runs the
 * static loadStepProcessHandler, and the tests count its calls to check that start-up goes on
 * exactly once. The server's request counts tell a download from a cache hit. The fixture gives
 * each test its own temporary data folder, services and seeded random numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/moregame/Brelm_MoreGameIcon.hpp"
#include "app/moregame/Brelm_MoreGameManager.hpp"
#include "app/moregame/MoreGameList.hpp"
#include "app/moregame/MoreGamePicture.hpp"
#include "data/prefs/SharedData.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Settings.hpp"
#include "engine/net/CurlHttpClient.hpp"
#include "engine/platform/FakeDeviceInfo.hpp"
#include "engine/platform/FakeUrlOpener.hpp"
#include "engine/platform/Services.hpp"
#include "engine/resources/ImageCodec.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/core/Scene.hpp"
#include "support/LoopbackServer.hpp"
#include "ui/frame/BackButtonHandler.hpp"
#include "support/TempDir.hpp"

using namespace engine;
using zib::Brelm_MoreGameIcon;
using zib::Brelm_MoreGameManager;
using zib::MoreGameKey;
namespace fs = std::filesystem;

namespace {

constexpr const char* kOwnId = "com.brelm.zibrun";

// Fills all four channels, alpha included, with the same shade. The default side of 2 gives 2 * 2
// * 4 = 16 bytes of pixels, and that width is what the cache test looks for after decoding.
std::string Png(uint8_t shade, int side = 2)
{
    ImageRGBA8 image{side, side, std::vector<uint8_t>(static_cast<size_t>(side * side * 4), shade)};
    std::vector<uint8_t> bytes = *ImageCodec::EncodePng(image);
    return {bytes.begin(), bytes.end()};
}

// A PNG whose header claims 100000 x 100000: refused before a pixel is decoded.
std::string HugeHeaderPng()
{
    std::string png = Png(9);
    // PNG stores its sizes with the highest byte first, so 100000 (0x000186A0) is written as 00 01
    // 86 A0.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + static_cast<size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    };
    // Width sits at byte 16 and height at byte 20: 8 bytes of signature, then 4 of chunk length
    // and 4 of chunk type come before them.
    put32(16, 100000);
    put32(20, 100000);
    return png;
}

// The loopback server of these tests: the list at /moregame.json (body and status as the test sets), the
// pictures at /img/<name>.png (by name, counted), /slow that answers after the client gave up.
class PromoServer {
public:
    PromoServer() : m_server([this](httplib::Server& s) { AddRoutes(s); }) {}

    std::string Url(std::string_view path) const { return m_server.Url(path); }
    void SetList(std::string body, int status = 200)
    {
        // The routes run on the server's threads while the test changes the replies, so both sides
        // take this mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_list = std::move(body);
        m_listStatus = status;
    }
    void SetPicture(const std::string& name, std::string bytes, int status = 200,
                    std::string type = "image/png")
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pictures[name] = {std::move(bytes), status, std::move(type)};
    }
    // An empty name gives the sum over all pictures. Requests for "/img/.png" are stored under the
    // empty name, so they show up in the sum but can't be asked for alone.
    int PictureRequests(const std::string& name = "")
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!name.empty())
            return m_counts[name];
        int n = 0;
        for (const auto& [k, v] : m_counts)
            n += v;
        return n;
    }

private:
    struct Picture {
        std::string bytes;
        int status = 200;
        std::string type;
    };

    void AddRoutes(httplib::Server& s)
    {
        s.Get("/moregame.json", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(m_mutex);
            res.status = m_listStatus;
            res.set_content(m_list, "application/json");
        });
        s.Get(R"(/img/(.*)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The name is what stands between "/img/" and ".png": "/img/icon_a.png" gives
            // "icon_a". It is counted before the lookup, so a request that ends in a 404 counts as
            // well.
            const std::string name = req.matches[1];
            ++m_counts[name];
            auto it = m_pictures.find(name);
            if (it == m_pictures.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.status;
            res.set_content(it->second.bytes, it->second.type);
        });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the 400 ms the fixture's client allows for a whole request, so that
            // client gives up before this reply comes.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            res.set_content("{}", "application/json");
        });
    }

    std::mutex m_mutex;
    std::string m_list = "{}";
    int m_listStatus = 200;
    std::map<std::string, Picture> m_pictures;
    std::map<std::string, int> m_counts;
    // Declared last so that the mutex, the list and the maps exist before the server can take a
    // request, and outlive it when the members are destroyed in reverse order.
    testsupport::LoopbackServer m_server;
};

// Draws as scripted: each value is what the next Range(lo, hi) gives.
class ScriptedDraws final : public RandomSource {
public:
    // The value must lie in lo to hi - 1, as hi itself is excluded: with {50, 1, 100} the possible
    // values are 1 to 99.
    struct Draw {
        int value;
        int lo;
        int hi;
    };
    explicit ScriptedDraws(std::vector<Draw> draws) : m_draws(std::move(draws)) {}
    uint32_t NextU32() override
    {
        // A script that has run out gives 0 from then on, so a test need only script the draws it
        // cares about.
        if (m_next >= m_draws.size())
            return 0;
        const Draw& d = m_draws[m_next++];
        // For {50, 1, 100} the bound is 99 and the result 2125791895. Multiplied by 99, its high
        // word is 49, which plus lo gives 50, and its low word is 101. Without the final + 1 the
        // low word would be 2, below 2^32 mod 99 = 4, and the method would reject it and use up
        // the next scripted draw.
        const uint64_t bound = static_cast<uint64_t>(d.hi - d.lo);
        // The smallest raw value that Lemire's method maps to the wanted one, past its rejection zone.
        return static_cast<uint32_t>(((static_cast<uint64_t>(d.value - d.lo) << 32) + bound - 1) / bound + 1);
    }

private:
    std::vector<Draw> m_draws;
    size_t m_next = 0;
};

// Builds the full surroundings of one panel and leaves one with two icon slots in `panel`. The
// list itself is left to the test, because the server's default "{}" names no games or pictures.
class MoreGameTest : public ::testing::Test {
protected:
    MoreGameTest() : urlSetting("moregame.json_url", ""), idSetting("app.application_id", kOwnId),
                     timeout("moregame.load_timeout_ms", "3000")
    {
        // Set before a panel can open, since the picture cache lives under the data folder and
        // must land in the temporary one.
        Paths::SetDataDir(data.path);
        CurlHttpClient::Options o;
        o.connectTimeoutMs = 2000;
        // Kept under the 700 ms of "/slow" so that route times out. The body cap below is 1048576
        // bytes, which the 2 MiB reply in the bad picture test goes over.
        o.totalTimeoutMs = 400;
        o.maxBodyBytes = 1 << 20;
        http = &Services::Emplace<CurlHttpClient>(o);
        device = &Services::Emplace<FakeDeviceInfo>();
        urls = &Services::Emplace<FakeUrlOpener>();
        Settings::Set("moregame.json_url", server.Url("/moregame.json"));
        shared = GameObject::Create("SharedData")->AddComponent<zib::SharedData>();
        for (MoreGameKey key : zib::kMoreGameKeys)
            server.SetPicture(Name(key), Png(static_cast<uint8_t>(10 + static_cast<int>(key))));
        for (const char* icon : {"icon_a", "icon_b", "icon_c", "icon_self"})
            server.SetPicture(icon, Png(200));
        Random::Install(std::make_shared<SeededRandom>(3));
        panel = MakePanel(2);
    }
    ~MoreGameTest() override
    {
        // The client goes before the server, so the server is not left waiting on kept-alive connections.
        Services::Reset();
        // The handler is static and the tests' lambdas capture their locals by reference. Those
        // locals are gone by now, so a handler left here would dangle into the next test.
        Brelm_MoreGameManager::loadStepProcessHandler = nullptr;
        Random::Install(nullptr);
        Paths::SetDataDir({});
    }

    static std::string Name(MoreGameKey key)
    {
        // Turns a list key such as X_IMG_URL into "x_img_url", the name used both on the server
        // and in the cache folder. The cast to unsigned char is needed because tolower is
        // undefined for negative values.
        std::string n(zib::MoreGameKeyName(key));
        for (char& c : n)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return n;
    }

    // A panel as the scene builds it: the four picture slots and `slots` icon slots, each with its three.
    Brelm_MoreGameManager* MakePanel(int slots)
    {
        // Each call adds a further panel and leaves the earlier ones alone. It doesn't change
        // `panel` either, so a test that goes on to use ShownPackages() must assign the new one
        // itself.
        GameObject* root = GameObject::Create<RectTransform>("MoreGame");
        auto image = [](GameObject* parent, const char* name) {
            return GameObject::Create<RectTransform>(name, parent->transform())->AddComponent<Image>();
        };
        auto* p = root->AddComponent<Brelm_MoreGameManager>();
        p->m_BgImg = image(root, "Bg");
        p->m_CloseImg = image(root, "Close");
        p->m_MoreImg = image(root, "More");
        p->m_StartImg = image(root, "Start");
        for (int i = 0; i < slots; ++i) {
            GameObject* slot = GameObject::Create<RectTransform>(StrCat("Slot", i), root->transform());
            auto* icon = slot->AddComponent<Brelm_MoreGameIcon>();
            icon->m_ShadowImg = image(slot, "Shadow");
            icon->m_IconImg = image(slot, "Icon");
            icon->m_GotImg = image(slot, "GotIt");
            p->gameIconInfos.emplace_back(icon);
        }
        return p;
    }

    // A list whose pictures all live on the loopback server.
    std::string List(int rate, const std::string& deny = "com.other.a|com.other.b",
                     const std::string& packages = "")
    {
        std::string text = StrCat("{\"DENY_APPID\":\"", deny, "\",\"RATE\":", rate);
        // The addresses are written without ".png", while the server's route matches only paths
        // that end in it.
        for (MoreGameKey key : zib::kMoreGameKeys)
            text += StrCat(",\"", zib::MoreGameKeyName(key), "\":\"", server.Url("/img/" + Name(key)), "\"");
        // Empty `packages` means the three default games, so a list with no games can't be asked
        // for through this parameter.
        text += ",\"PACKAGE\":[" + (packages.empty() ? Games() : packages) + "]}";
        return text;
    }
    std::string Game(const std::string& package, const std::string& icon, const std::string& allow = "",
                     const std::string& deny = "")
    {
        // The iOS allow list holds only "zz", which no test uses as the player's country. With the
        // country set to "us", a game that still shows was therefore let through by its AOS
        // fields.
        return StrCat("{\"AOS_ALLOW_CONTRY_CODE\":\"", allow, "\",\"AOS_DENY_CONTRY_CODE\":\"", deny,
                      "\",\"IOS_ALLOW_CONTRY_CODE\":\"zz\",\"IOS_DENY_CONTRY_CODE\":\"\",\"AOS_PACKAGE\":\"",
                      package, "\",\"iOS_APPID\":\"1\",\"IMG_URL\":\"", icon, "\"}");
    }
    std::string Games()
    {
        // This game stands between the two others, so a panel that failed to filter it could draw
        // it for a slot and would ask for icon_self.
        return Game("com.brelm.other_a", server.Url("/img/icon_a")) + "," + Game(kOwnId, server.Url("/img/icon_self")) +
               "," + Game("com.brelm.other_b", server.Url("/img/icon_b"));
    }

    // Opens the panel and steps (letting the sockets move) until it closed or filled its icons.
    void OpenAndSettle(Brelm_MoreGameManager* p = nullptr, int frameBudget = 600)
    {
        p = p ? p : panel;
        p->Open();
        // Running out of frames is not reported here; the caller's own checks on the panel have to
        // catch it. Reaching step 2 is not enough to stop, because the icons may still be on their
        // way.
        for (int i = 0; i < frameBudget && p->IsShown() && !(p->oldStep == 2 && Idle(p)); ++i) {
            http->WaitForActivity(5);
            app.Step();
        }
        // One more frame so a step just reached has been acted on.
        app.Step();
    }
    // Every slot given a game has its icon.
    static bool Idle(const Brelm_MoreGameManager* p)
    {
        // A slot with an empty IMG_URL was given no game and counts as done. Otherwise a panel
        // with more slots than games would use up the whole frame budget.
        for (const auto& slot : p->gameIconInfos)
            if (slot && slot->m_IconImg && slot->m_packageInfo.IMG_URL.size() && !slot->m_IconImg->sprite())
                return false;
        return true;
    }
    std::vector<std::string> ShownPackages() const
    {
        // Reads the fixture's `panel`, not the one last opened. A slot without a game gives an
        // empty string, so the result has one entry for every slot.
        std::vector<std::string> out;
        for (const auto& slot : panel->gameIconInfos)
            out.push_back(slot->m_packageInfo.AOS_PACKAGE);
        return out;
    }
    fs::path Cached(const std::string& name) const { return zib::MoreGamePicture::Folder() / (name + ".png"); }

    ScopedServices services;
    Application app;
    testsupport::TempDir data{"moregame"};
    PromoServer server;
    ScopedSetting urlSetting;
    ScopedSetting idSetting;
    ScopedSetting timeout;
    // These pointers are borrowed from Services. A test that puts in another client must set
    // `http` again, since the waiting loops use it.
    CurlHttpClient* http = nullptr;
    FakeDeviceInfo* device = nullptr;
    FakeUrlOpener* urls = nullptr;
    zib::SharedData* shared = nullptr;
    Brelm_MoreGameManager* panel = nullptr;
};

} // namespace

TEST(MoreGameList, TheCountryRule)
{
    // An entry must match whole and in the same case: "KR" and "k" both miss "kr". An empty allow
    // list admits every country, and an unknown country passes even where both lists have entries.
    const struct { const char* mcc; const char* allow; const char* deny; bool shown; } cases[] = {
        {"jp", "kr|jp", "", true},  {"us", "kr|jp", "", false}, {"", "kr|jp", "us", true},
        {"kr", "", "kr", false},    {"KR", "kr", "", false},    {"k", "kr", "", false},
        {"us", "", "", true},       {"de", "", "fr|de|it", false},
    };
    EXPECT_FALSE(zib::MoreGameListHolds("", "")) << "an empty deny list never holds this game, whatever its id";
    EXPECT_FALSE(zib::MoreGameListHolds("a||b", ""));
    EXPECT_TRUE(zib::MoreGameListHolds("a||b", "b"));
    for (const auto& c : cases) {
        zib::MoreGamePackageInfo p;
        p.AOS_ALLOW_CONTRY_CODE = c.allow;
        p.AOS_DENY_CONTRY_CODE = c.deny;
        EXPECT_EQ(zib::MoreGameShownInCountry(p, c.mcc), c.shown) << c.mcc << " / " << c.allow << " / " << c.deny;
    }
}

// Fields of the wrong type take their defaults; a text that is not a JSON object is no list at all.
TEST(MoreGameList, ReadsWithoutTrustingTheList)
{
    // RATE is a number in quotes here and is not converted, so it becomes 0. The one well-formed
    // field must survive next to the bad ones.
    auto wrong = zib::MoreGameJsonDataInfo::Parse(R"({"RATE":"50","PACKAGE":{"a":1},"X_IMG_URL":7,"DENY_APPID":"x"})");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->RATE, 0);
    EXPECT_TRUE(wrong->PACKAGE.empty());
    EXPECT_EQ(wrong->X_IMG_URL, "");
    EXPECT_EQ(wrong->DENY_APPID, "x");
    for (const char* notAList : {"{ not json", "<html>moved</html>", "[1,2]", "", "null"})
        EXPECT_FALSE(zib::MoreGameJsonDataInfo::Parse(notAList)) << notAList;
    // Left without its closing brackets, which are added at the parse below. Packages past the
    // limit are dropped; the list as a whole is still accepted.
    std::string many = "{\"PACKAGE\":[";
    for (int i = 0; i < 500; ++i)
        many += std::string(i ? "," : "") + "{\"AOS_PACKAGE\":\"a\"}";
    EXPECT_EQ(zib::MoreGameJsonDataInfo::Parse(many + "]}")->PACKAGE.size(), zib::MoreGameJsonDataInfo::kMaxPackages);
}

TEST_F(MoreGameTest, TheRateDrawDecidesWhetherThePanelShows)
{
    // The panel shows when the draw is not above the rate: 50 against 50 shows, 51 against 50 does
    // not. Draws run from 1 to 99, so a rate of 0 never shows and 99 always does, which is why the
    // other tests use List(99).
    const struct { int rate; int draw; bool shown; } cases[] = {
        {0, 1, false}, {99, 99, true}, {50, 50, true}, {50, 51, false}, {100, 99, true},
    };
    for (const auto& c : cases) {
        server.SetList(List(c.rate));
        // The order must match the order in which the panel draws: first the rate, then the picks,
        // whose bounds of 3, 2 and 1 fit a pool of three games that shrinks by one each time.
        Random::Install(std::make_shared<ScriptedDraws>(std::vector<ScriptedDraws::Draw>{
            {c.draw, 1, 100}, {0, 0, 3}, {0, 0, 2}, {0, 0, 1}}));
        Brelm_MoreGameManager* p = MakePanel(2);
        OpenAndSettle(p);
        EXPECT_EQ(p->IsShown(), c.shown) << c.rate << " against " << c.draw;
        p->Close();
    }
}

TEST_F(MoreGameTest, ShowsTheOtherGamesWithTheirPicturesAndCachesThem)
{
    server.SetList(List(99));
    // Marks one of the two games as installed, so the loop below sees both looks of a slot in one
    // opening.
    device->installedPackages = std::vector<std::string>{"com.brelm.other_b"};
    OpenAndSettle();
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->curStep, 2);
    EXPECT_TRUE(panel->m_BgImg->sprite()) << "the row background";
    EXPECT_TRUE(panel->m_CloseImg->sprite());
    std::vector<std::string> shown = ShownPackages();
    // Which game lands in which slot depends on the draws, so the names are sorted before they are
    // compared.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"com.brelm.other_a", "com.brelm.other_b"})) << "never this game";
    for (const auto& slot : panel->gameIconInfos) {
        const bool installed = slot->m_packageInfo.AOS_PACKAGE == "com.brelm.other_b";
        EXPECT_EQ(slot->isGotIt, installed);
        EXPECT_EQ(slot->m_GotImg->gameObject()->activeSelf(), installed);
        EXPECT_FLOAT_EQ(slot->m_IconImg->color().a, installed ? 0.7f : 1.0f);
    }
    // Kept in the cache as the same pixels.
    for (const char* name : {"x_img_url", "icon_a", "icon_b"}) {
        std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(Cached(name));
        ASSERT_TRUE(bytes) << name;
        std::optional<ImageRGBA8> back = ImageCodec::Decode(*bytes);
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->width, 2);
    }
    // This game has to be dropped before its icon is fetched, not merely hidden afterwards.
    EXPECT_EQ(server.PictureRequests("icon_self"), 0);

    // A tap opens the game's store page.
    panel->gameIconInfos[0]->OnClick();
    ASSERT_EQ(urls->Asked().size(), 1u);
    EXPECT_EQ(urls->Asked()[0], "market://details?id=" + panel->gameIconInfos[0]->m_packageInfo.AOS_PACKAGE);

    // A second opening draws from what is left of the same list: nothing, so the slots stay as they were; and
    // every picture comes from the cache.
    const int before = server.PictureRequests();
    const std::vector<std::string> slotsBefore = ShownPackages();
    // A reply that can't be parsed leaves the earlier list in place, so the panel can open again
    // with the rate it already had.
    server.SetList("<html>not a list</html>");
    panel->Close();
    OpenAndSettle();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(server.PictureRequests(), before);
    EXPECT_EQ(ShownPackages(), slotsBefore);
}

TEST_F(MoreGameTest, TwoSlotsGetTheTwoOtherGamesWhateverTheDraws)
{
    // Several seeds vary the order of the picks. Whenever this game comes up it must be passed
    // over without costing a slot, or one of the two names would be missing.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Random::Install(std::make_shared<SeededRandom>(seed));
        server.SetList(List(99));
        Brelm_MoreGameManager* p = MakePanel(2);
        panel = p;
        OpenAndSettle(p);
        std::vector<std::string> shown = ShownPackages();
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<std::string>{"com.brelm.other_a", "com.brelm.other_b"})) << "seed " << seed;
        p->Close();
    }
}

TEST_F(MoreGameTest, ThisGameOnTheDenyListSkipsThePicturesButNotTheIcons)
{
    // The id stands in the middle of the list, so it has to be found as an entry of its own
    // between two separators.
    server.SetList(List(99, StrCat("com.other.a|", kOwnId, "|com.other.b")));
    OpenAndSettle();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(server.PictureRequests("x_img_url"), 0);
    EXPECT_EQ(server.PictureRequests("bg_img_url_row"), 0);
    EXPECT_FALSE(panel->m_BgImg->gameObject()->activeSelf()) << "an unloaded picture leaves its slot empty";
    EXPECT_GE(server.PictureRequests("icon_a") + server.PictureRequests("icon_b"), 2);
    for (const auto& slot : panel->gameIconInfos)
        EXPECT_FALSE(slot->m_GotImg->gameObject()->activeSelf());

    // An id that only starts like this game's is someone else's.
    server.SetList(List(99, StrCat("com.other.a|", kOwnId, "2")));
    // The first panel skipped this picture and so cached nothing, which makes exactly one request
    // the right count for the second.
    Brelm_MoreGameManager* p = MakePanel(2);
    OpenAndSettle(p);
    EXPECT_EQ(server.PictureRequests("x_img_url"), 1);
}

TEST_F(MoreGameTest, ThePlayersCountryFiltersTheGames)
{
    // The first game is dropped because its allow list lacks "us" and the second because its deny
    // list has it. Only the third, with both lists empty, is left for two slots.
    shared->currentMCC = "us";
    server.SetList(List(99, "", Game("com.brelm.kr_only", server.Url("/img/icon_a"), "kr|jp") + "," +
                                    Game("com.brelm.not_us", server.Url("/img/icon_b"), "", "us") + "," +
                                    Game("com.brelm.anywhere", server.Url("/img/icon_c"))));
    OpenAndSettle();
    EXPECT_EQ(ShownPackages()[0], "com.brelm.anywhere");
    EXPECT_EQ(ShownPackages()[1], "") << "nothing else may show in us; the slot stays as it was";
}

TEST_F(MoreGameTest, CachedPicturesAreShownWithoutARequest)
{
    // Files are placed under the names the panel looks up: the lower-case key for its own pictures
    // and the last part of the address for icons, so ".../img/icon_a" becomes "icon_a.png".
    ASSERT_TRUE(zib::MoreGamePicture::EnsureFolder());
    for (MoreGameKey key : zib::kMoreGameKeys)
        ASSERT_TRUE(WriteFileAtomic(Cached(Name(key)), std::string_view(Png(77))));
    for (const char* icon : {"icon_a", "icon_b"})
        ASSERT_TRUE(WriteFileAtomic(Cached(icon), std::string_view(Png(88))));
    server.SetList(List(99));
    OpenAndSettle();
    EXPECT_EQ(panel->curStep, 2);
    EXPECT_EQ(server.PictureRequests(), 0);
    EXPECT_TRUE(panel->m_StartImg->sprite());

    // A cached file a killed write left half written is fetched again, and the good copy replaces it.
    std::string half = Png(77).substr(0, 30);
    // The PNG signature and header chunk take 8 + 25 = 33 bytes, so 30 bytes end inside the
    // header. The file exists but can't be decoded, and its presence alone must not count as a
    // hit.
    ASSERT_TRUE(WriteFileAtomic(Cached("start_img_url"), std::string_view(half)));
    Brelm_MoreGameManager* p = MakePanel(2);
    server.SetList(List(99));
    OpenAndSettle(p);
    EXPECT_EQ(server.PictureRequests("start_img_url"), 1);
    EXPECT_TRUE(ImageCodec::Decode(*ReadFileBytes(Cached("start_img_url"))));
}

// A picture that is not one fails the panel (it closes and the chain goes on) and leaves nothing in the cache.
TEST_F(MoreGameTest, RepliesThatAreNotPicturesCloseThePanelAndCacheNothing)
{
    // The 404 and the 500 carry a good PNG, so only the status can refuse them. The truncated one
    // keeps its whole 33-byte header and breaks off in the chunk after it.
    const struct { const char* name; std::string bytes; int status; const char* type; } cases[] = {
        {"an HTML page", "<html>hello</html>", 200, "text/html"},
        {"a truncated PNG", Png(5).substr(0, 40), 200, "image/png"},
        {"a 404", Png(5), 404, "image/png"},
        {"a 500 with a picture", Png(5), 500, "image/png"},
        {"a huge header", HugeHeaderPng(), 200, "image/png"},
        {"a body over the cap", std::string(2u << 20, 'x'), 200, "image/png"},
    };
    for (const auto& c : cases) {
        // Only this picture is bad and the others load as usual, so one failure is enough to close
        // the panel. As no round caches it, the next round has to ask for it again.
        server.SetPicture("more_img_url", c.bytes, c.status, c.type);
        server.SetList(List(99));
        int handled = 0;
        Brelm_MoreGameManager* p = MakePanel(2);
        Brelm_MoreGameManager::loadStepProcessHandler = [&handled] { ++handled; };
        OpenAndSettle(p);
        EXPECT_FALSE(p->IsShown()) << c.name;
        EXPECT_EQ(handled, 1) << c.name;
        EXPECT_FALSE(fs::exists(Cached("more_img_url"))) << c.name;
    }
}

TEST_F(MoreGameTest, NamesFromTheListNeverLeaveTheCacheFolder)
{
    const std::string escape = "/img/..";
    // Gives "/img/.png" a valid picture, so that address is not turned down merely for a bad
    // reply. Its last part is empty, which would make a cache file called just ".png".
    server.SetPicture("", Png(1));
    server.SetList(List(99, "", Game("com.brelm.slash", server.Url("/img/")) + "," +
                                    Game("com.brelm.dots", server.Url(escape)) + "," +
                                    Game("com.brelm.file", "file:///etc/hostname")));
    // Three slots for three games, so each of the odd addresses is drawn whatever the order.
    Brelm_MoreGameManager* p = MakePanel(3);
    panel = p;
    int handled = 0;
    Brelm_MoreGameManager::loadStepProcessHandler = [&handled] { ++handled; };
    OpenAndSettle(p);
    // Nothing was written beside the cache folder, and no file but pictures went into it.
    for (const auto& entry : fs::recursive_directory_iterator(data.path)) {
        // Every path below the data folder must start with the cache folder:
        // "DnImages/x_img_url.png" passes, while a file written one level up would show its own
        // name here.
        const fs::path rel = fs::relative(entry.path(), data.path);
        EXPECT_EQ(*rel.begin(), "DnImages") << rel;
    }
    for (const auto& entry : fs::directory_iterator(zib::MoreGamePicture::Folder())) {
        const std::string name = entry.path().filename().string();
        // The second form allows for the temporary file of a write that did not finish.
        EXPECT_TRUE(name.ends_with(".png") || name.find(".png.tmp-") != std::string::npos) << name;
        EXPECT_NE(name, ".png");
        EXPECT_NE(name, "...png");
    }
    EXPECT_FALSE(fs::exists(data.path / "hostname.png"));
    // The file address is refused, which closes the panel like any failed picture.
    EXPECT_FALSE(p->IsShown());
    EXPECT_EQ(handled, 1);
}

TEST_F(MoreGameTest, AListThatFailsClosesThePanelAndTheChainGoesOnOnce)
{
    // "/missing" has no route and is answered with an error at once, while "/slow" outlasts the
    // client's 400 ms; both must end the same way.
    for (const char* path : {"/missing", "/slow"}) {
        Settings::Set("moregame.json_url", server.Url(path));
        int handled = 0;
        Brelm_MoreGameManager::loadStepProcessHandler = [&handled] { ++handled; };
        Brelm_MoreGameManager* p = MakePanel(2);
        OpenAndSettle(p);
        EXPECT_FALSE(p->IsShown()) << path;
        EXPECT_EQ(handled, 1) << path;
        p->Close();
        EXPECT_EQ(handled, 1) << "a second close runs nothing";
    }
    // A list that is no list keeps the panel's own and goes on with it.
    Settings::Set("moregame.json_url", server.Url("/moregame.json"));
    server.SetList("{ not json");
    Brelm_MoreGameManager* p = MakePanel(2);
    // The list is put in by hand because this new panel has none to fall back on when the reply
    // can't be parsed.
    p->jsonDataInfo = *zib::MoreGameJsonDataInfo::Parse(List(99));
    OpenAndSettle(p);
    EXPECT_TRUE(p->IsShown());
    EXPECT_EQ(p->curStep, 2);
}

TEST_F(MoreGameTest, AStalledServerCannotHoldTheChain)
{
    // The client would wait for ever; the panel's own bound closes it.
    Settings::Set("moregame.load_timeout_ms", "200");
    Settings::Set("moregame.json_url", server.Url("/slow"));
    CurlHttpClient::Options o;
    // With 60 seconds for the client, only the panel's limit of 200 ms can close it within this
    // test.
    o.totalTimeoutMs = 60'000;
    http = &Services::Emplace<CurlHttpClient>(o);
    int handled = 0;
    Brelm_MoreGameManager::loadStepProcessHandler = [&handled] { ++handled; };
    Brelm_MoreGameManager* p = MakePanel(2);
    p->Open();
    for (int i = 0; i < 60 && p->IsShown(); ++i)
        app.Step();
    EXPECT_FALSE(p->IsShown());
    EXPECT_EQ(handled, 1);
}

TEST_F(MoreGameTest, NothingCallsBackIntoADestroyedPanel)
{
    server.SetList(List(99));
    int handled = 0;
    Brelm_MoreGameManager::loadStepProcessHandler = [&handled] { ++handled; };
    panel->Open();
    // One step with the panel open before it is destroyed, so that its loading has begun and a
    // late reply would have something to call back.
    app.Step();
    Destroy(panel->gameObject());
    for (int i = 0; i < 100; ++i) {
        http->WaitForActivity(2);
        app.Step();
    }
    // Destroying an open panel is not the same as closing it: the handler must not run.
    EXPECT_EQ(handled, 0);
    // The failure handler let go of the destroyed panel.
    Brelm_MoreGameManager::Fail();

    // The back key closes a panel opened outside the lobby.
    Brelm_MoreGameManager* p = MakePanel(2);
    p->Open();
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueKey(KeyCode::Escape, false);
    for (int i = 0; i < 4; ++i)
        app.Step();
    EXPECT_FALSE(p->IsShown());
    // The count covers the whole test, so it also shows that Fail() above ran nothing and that the
    // one call came from the back key.
    EXPECT_EQ(handled, 1);
}

// A close handler may open the panel again: it runs once, and the panel it opened stays open.
TEST_F(MoreGameTest, AHandlerMayReopenThePanel)
{
    server.SetList(List(99));
    int handled = 0;
    // The handler is taken off before it runs. If it stayed in place, the close at the end of the
    // test would count again and open the panel once more.
    Brelm_MoreGameManager::loadStepProcessHandler = [&] {
        ++handled;
        panel->Open();
    };
    panel->Open();
    app.Step();
    panel->Close();
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->curStep, 0) << "a fresh opening";
    panel->Close();
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(panel->IsShown());
}

namespace {

// A screen of the lobby that sits on the back-key stack under the panel.
class LobbyScreen final : public Component, public zib::BackButtonHandler::IBackButtonReceiver {
public:
    // Counts the back keys that get through to the screen below; it must stay 0 while the panel on
    // top takes them.
    int backs = 0;
    void OnClick_BackButton() override { ++backs; }
};

} // namespace

// In "Main" the panel is on the back-key stack while open: the back key closes it, and a second close, or the
// close of a panel opened before "Main", takes nothing else off the stack.
TEST_F(MoreGameTest, ThePanelPopsOnlyWhatItPushed)
{
    server.SetList(List(99));
    // Opened in the loading scene (kept, like "Global"), closed once the lobby's stack is up.
    DontDestroyOnLoad(panel->gameObject());
    panel->Open();
    app.Step();
    LobbyScreen* lobby = nullptr;
    // The scene builds the back-key stack itself, so there is none when the panel first opens and
    // nothing for it to push onto.
    SceneManager::RegisterScene("Main", [&](Scene&) {
        GameObject* ui = GameObject::Create("UIManager");
        ui->AddComponent<zib::BackButtonHandler>();
        lobby = GameObject::Create("Lobby")->AddComponent<LobbyScreen>();
    });
    SceneManager::LoadScene("Main");
    app.Step(2);
    zib::BackButtonHandler* stack = zib::BackButtonHandler::Instance();
    ASSERT_TRUE(stack && lobby);
    // Puts the lobby on the stack by hand. If the close below popped without having pushed, this
    // entry is what it would wrongly take.
    stack->Push(lobby, false);
    panel->Close();
    EXPECT_EQ(stack->Top(), lobby) << "the panel had pushed nothing";

    // The stack exists now, so this opening does push the panel, and its close must take off
    // exactly that one entry.
    panel->Open();
    EXPECT_EQ(stack->Top(), panel);
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueKey(KeyCode::Escape, false);
    app.Step(3);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(stack->Top(), lobby);
    EXPECT_EQ(lobby->backs, 0) << "one back key, one screen closed";
    // Both ways of closing are tried on a panel that is already shut; neither may pop the lobby.
    panel->Close();
    panel->OnClick_BackButton();
    EXPECT_EQ(stack->Top(), lobby);
}
