/*
 * Runs the simulated ad service from JSON scripts and checks when loads and shows answer and with
 * what result. The fixture steps at a fixed frame rate, so delays in seconds turn into exact frame
 * counts. A test starts the service with a script, loads an ad, then shows it, and each show needs
 * a loaded ad. The last tests check the script parser and the settings it can be built from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TempDataDir.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Settings.hpp"
#include "engine/platform/SimulatedAdService.hpp"
#include "engine/storage/AtomicFile.hpp"

using namespace engine;

namespace {

// 8 frames a second: 0.125 s steps, exact in binary.
AppOptions EightFps()
{
    AppOptions o;
    o.fps = 8;
    return o;
}

// A script that does not parse fails the test with the parser's message, then the default script
// is used so that no empty optional is read.
AdScript Script(std::string_view json)
{
    std::string error;
    std::optional<AdScript> script = AdScript::Parse(json, &error);
    EXPECT_TRUE(script) << error;
    return script.value_or(AdScript{});
}

struct LoadResult {
    bool ok = false;
    std::string message;
};

class SimulatedAds : public ::testing::Test {
protected:
    SimulatedAds() : app(EightFps()) {}

    // The service is built here and not in the constructor because each test brings its own
    // script. The single step delivers the answer to the initialisation, so nothing may use the
    // service before this call.
    void Start(std::string_view json)
    {
        ads.emplace(Script(json));
        ads->Initialize([this](bool ok, const std::string&) { initOk = ok; });
        app.Step();
    }
    // The answer lands in `lastLoad`, also when it comes after the frames waited here.
    std::optional<LoadResult> LoadAndWait(AdKind kind, int frames)
    {
        // Cleared first, so an answer left from an earlier load cannot be taken for this one.
        lastLoad.reset();
        ads->Load(kind, [this](bool ok, const std::string& m) { lastLoad = LoadResult{ok, m}; });
        app.Step(frames);
        return lastLoad;
    }
    // Returns an empty optional if no answer comes within three steps. Answers are counted as
    // well, because a second one would otherwise just overwrite the first.
    std::optional<AdShowResult> ShowAndWait(AdKind kind)
    {
        std::optional<AdShowResult> result;
        int answers = 0;
        ads->Show(kind, [&](AdShowResult r) {
            result = r;
            ++answers;
        });
        app.Step(3);
        EXPECT_LE(answers, 1);
        return result;
    }

    Application app;
    std::optional<SimulatedAdService> ads;
    std::optional<bool> initOk;
    std::optional<LoadResult> lastLoad;
};

} // namespace

TEST_F(SimulatedAds, LoadsFollowTheScriptInTurnAndTheLastRepeats)
{
    Start(R"({"rewarded":[{"load_delay":0.5,"fill":true,"show":"skipped"},
                         {"fill":false},
                         {"error":"network down"},
                         {"fill":true,"show":"failed"}]})");
    ASSERT_EQ(initOk, true);

    // 0.5 s of unscaled time is four frames; not before.
    EXPECT_FALSE(LoadAndWait(AdKind::Rewarded, 3));
    EXPECT_FALSE(ads->IsReady(AdKind::Rewarded));
    app.Step();
    ASSERT_TRUE(lastLoad && lastLoad->ok);
    EXPECT_TRUE(ads->IsReady(AdKind::Rewarded));
    EXPECT_EQ(ShowAndWait(AdKind::Rewarded), AdShowResult::Skipped);
    // A show uses up the ad even when it is skipped, so another load is needed.
    EXPECT_FALSE(ads->IsReady(AdKind::Rewarded));

    std::optional<LoadResult> noFill = LoadAndWait(AdKind::Rewarded, 1);
    ASSERT_TRUE(noFill);
    EXPECT_FALSE(noFill->ok);
    EXPECT_EQ(noFill->message, "no fill");

    std::optional<LoadResult> error = LoadAndWait(AdKind::Rewarded, 1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "network down");

    // The first round takes the fourth and last entry of the script; the second round is a fifth
    // load and gets that entry again.
    for (int repeat = 0; repeat < 2; ++repeat) {
        std::optional<LoadResult> last = LoadAndWait(AdKind::Rewarded, 1);
        ASSERT_TRUE(last && last->ok);
        EXPECT_EQ(ShowAndWait(AdKind::Rewarded), AdShowResult::FailedToShow);
    }
    // The interstitial kind has its own default list: always fill, finish.
    ASSERT_TRUE(LoadAndWait(AdKind::Interstitial, 1)->ok);
    EXPECT_EQ(ShowAndWait(AdKind::Interstitial), AdShowResult::Finished);
}

TEST_F(SimulatedAds, OneLoadAtATimeAndOneAdKeptPerKind)
{
    Start(R"({"rewarded":[{"load_delay":0.25}]})");
    int answers = 0;
    // A failure adds 100, so a total of 3 can only mean three successes; two successes and a
    // failure would give 102.
    for (int i = 0; i < 3; ++i)
        ads->Load(AdKind::Rewarded, [&](bool ok, const std::string&) { answers += ok ? 1 : 100; });
    // A delay of 0.25 s is two frames. All three requests are answered within them, so they share
    // one load; one after another they would need six.
    app.Step(2);
    EXPECT_EQ(answers, 3);
    // One frame is less than the delay, so this answer comes from the ad already held and not from
    // a new load.
    std::optional<LoadResult> again = LoadAndWait(AdKind::Rewarded, 1);
    ASSERT_TRUE(again && again->ok); // already loaded
    EXPECT_EQ(ShowAndWait(AdKind::Rewarded), AdShowResult::Finished);
    // Nothing is left to show.
    EXPECT_EQ(ShowAndWait(AdKind::Rewarded), AdShowResult::FailedToShow);
}

TEST_F(SimulatedAds, WithoutInitialisationNothingLoads)
{
    Start(R"({"init":"fail"})");
    EXPECT_EQ(initOk, false);
    // The load is still answered, with a failure, so a caller waiting for it is not left hanging.
    std::optional<LoadResult> load = LoadAndWait(AdKind::Interstitial, 1);
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->ok);
    EXPECT_EQ(ShowAndWait(AdKind::Interstitial), AdShowResult::FailedToShow);
}

TEST_F(SimulatedAds, APresenterDecidesAndIsHeardOnce)
{
    Start(R"({})");
    // The presenter only stores the finishing function, which keeps the ad on screen until the
    // test calls it.
    std::function<void(AdShowResult)> finish;
    ads->SetPresenter([&](AdKind, std::function<void(AdShowResult)> f) { finish = std::move(f); });
    ASSERT_TRUE(LoadAndWait(AdKind::Rewarded, 1)->ok);
    std::vector<AdShowResult> answers;
    ads->Show(AdKind::Rewarded, [&](AdShowResult r) { answers.push_back(r); });
    ASSERT_TRUE(finish);
    // A second show of the kind while one is on screen fails; the first is untouched.
    ads->Show(AdKind::Rewarded, [&](AdShowResult r) { answers.push_back(r); });
    app.Step();
    finish(AdShowResult::Skipped);
    finish(AdShowResult::Finished);
    // The refused second show answers first, during the step. The first show then gets Skipped,
    // and the later Finished is dropped because its answer was already given.
    EXPECT_EQ(answers, (std::vector<AdShowResult>{AdShowResult::FailedToShow, AdShowResult::Skipped}));
}

TEST(AdScript, RefusesScriptsOfAnotherShape)
{
    struct Case {
        const char* json;
        const char* error;
    };
    // The second column is a fragment looked for in the message, not the whole text. The two
    // load_delay rows lie below and above the accepted range.
    const Case cases[] = {
        {"[1,2]", "not a JSON object"},
        {"{ not json", "not a JSON object"},
        {R"({"init":true})", "init must be"},
        {R"({"rewarded":[]})", "must be a list"},
        {R"({"rewarded":{"fill":true}})", "must be a list"},
        {R"({"rewarded":[{"load_delay":-1}]})", "load_delay"},
        {R"({"rewarded":[{"load_delay":1e9}]})", "load_delay"},
        {R"({"rewarded":[{"fill":"yes"}]})", "fill must be"},
        {R"({"interstitial":[{"show":"watched"}]})", "show must be"},
        {R"({"interstitial":[7]})", "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(AdScript::Parse(c.json, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Nested 30,000 deep, under the size cap.
    std::string error;
    // The outer value is an object, yet the text is refused as not being one, so the nesting is
    // turned down during parsing and not walked afterwards.
    EXPECT_FALSE(AdScript::Parse("{\"rewarded\":" + std::string(30000, '[') + std::string(30000, ']') + "}", &error));
    EXPECT_NE(error.find("not a JSON object"), std::string::npos) << error;
}

TEST(AdScript, SettingsOrAScriptFile)
{
    TempDataDir data;
    {
        // Without a script file, each kind gets its list from the settings, so the values show up
        // in the first entry.
        ScopedSetting init("ads.init", "fail");
        ScopedSetting fill("ads.interstitial.fill", "false");
        ScopedSetting show("ads.rewarded.show", "skipped");
        AdScript s = AdScript::FromSettings();
        EXPECT_FALSE(s.initOk);
        EXPECT_FALSE(s.interstitial.at(0).fill);
        EXPECT_EQ(s.rewarded.at(0).show, AdShowResult::Skipped);
    }
    // The script name is looked up in the data directory. The empty second entry is valid and
    // still counts, which makes two.
    ASSERT_TRUE(WriteFileAtomic(data.path() / "ads.json", std::string_view(R"({"rewarded":[{"fill":false},{}]})")));
    ScopedSetting file("ads.script", "ads.json");
    AdScript s = AdScript::FromSettings();
    ASSERT_EQ(s.rewarded.size(), 2u);
    EXPECT_FALSE(s.rewarded[0].fill);
}
