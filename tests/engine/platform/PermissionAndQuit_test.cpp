/*
 * Checks that permission answers arrive on a later step and that a quit request saves pending
 * values before the loop ends. Both permission services deliver their answers while the
 * application steps, so these tests need one alive. The quit test runs the whole loop with two
 * components: one asks to quit at a given frame, the other writes a value only once quitting
 * starts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/ApplicationQuit.hpp"
#include "engine/platform/DesktopPermissionService.hpp"
#include "engine/platform/FakePermissionService.hpp"
#include "engine/storage/KeyValueStore.hpp"

using namespace engine;

namespace {

constexpr const char* kPhoneState = "android.permission.READ_PHONE_STATE";

} // namespace

TEST(PermissionService, TheDesktopGrantsOnALaterFrame)
{
    Application app;
    DesktopPermissionService permissions;
    EXPECT_TRUE(permissions.IsGranted(kPhoneState));
    std::optional<PermissionResult> answer;
    permissions.Request(kPhoneState, [&](PermissionResult r) { answer = r; });
    // Even a permission that is already granted is not answered inside the call, so callers meet
    // the same order as with a real prompt.
    EXPECT_FALSE(answer);
    app.Step();
    EXPECT_EQ(answer, PermissionResult::Granted);
}

TEST(PermissionService, TheFakeAnswersAsScripted)
{
    Application app;
    for (PermissionResult scripted : {PermissionResult::Granted, PermissionResult::Denied, PermissionResult::DeniedNeverAsk}) {
        SCOPED_TRACE(PermissionResultName(scripted));
        // A new fake for each round keeps an earlier grant from carrying over.
        FakePermissionService permissions;
        permissions.SetAnswer(kPhoneState, scripted);
        EXPECT_FALSE(permissions.IsGranted(kPhoneState));
        std::optional<PermissionResult> answer;
        permissions.Request(kPhoneState, [&](PermissionResult r) { answer = r; });
        app.Step();
        EXPECT_EQ(answer, scripted);
        EXPECT_EQ(permissions.IsGranted(kPhoneState), scripted == PermissionResult::Granted);
        EXPECT_EQ(permissions.Requests().size(), 1u);
    }
}

namespace {

// Holds a value back until the application quits, the way the game's stored values do.
class HeldBackValue : public Component {
public:
    void OnApplicationQuit() override { KeyValueStore::Main().SetInt("Coin", 120); }
};

// Asks to quit with exit code 4 when the frame counter equals the chosen frame, so the request is
// made in that frame alone.
class QuitAtFrame : public Component {
public:
    uint64_t frame = 3;
    void Update() override
    {
        if (Time::frameCount() == frame)
            ApplicationQuit().Request(4);
    }
};

} // namespace

TEST(ApplicationQuit, FlushesAndSavesFirstThenLeavesTheLoopAfterTheFrame)
{
    // The main store is shared by the whole process, so it is reset here and again at the end to
    // keep other tests apart.
    KeyValueStore::ResetMainToMemory();
    AppOptions options;
    // An upper bound: if the quit request were lost, the run would still end and the checks would
    // fail.
    options.frames = 100;
    Application app(options);
    bool hookRan = false;
    Connection hook = app.quitting().Subscribe([&] { hookRan = true; });
    GameObject::Create("values")->AddComponent<HeldBackValue>();
    GameObject::Create("menu")->AddComponent<QuitAtFrame>();
    const int savesBefore = KeyValueStore::Main().SaveCount();

    EXPECT_EQ(app.Run(), 4);
    EXPECT_EQ(Time::frameCount(), 3u);
    EXPECT_TRUE(hookRan);
    EXPECT_EQ(KeyValueStore::Main().GetInt("Coin"), 120);
    EXPECT_FALSE(KeyValueStore::Main().HasUnsavedChanges());
    // Exactly one save, with nothing unsaved after it, means the quit handlers ran first. A save
    // made before them would have missed the 120 coins.
    EXPECT_EQ(KeyValueStore::Main().SaveCount(), savesBefore + 1);
    KeyValueStore::ResetMainToMemory();
}
