#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "data/content/PatternItemDataManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/resources/ModelLibrary.hpp"
#include "engine/resources/Resources.hpp"
#include "run/content/ContentTestSupport.hpp"
#include "run/content/RunContentCheck.hpp"
#include "run/content/RunContentPaths.hpp"

using namespace engine;
using namespace zib;

namespace {

class ContentModels : public ::testing::Test {
protected:
    ContentModels() { RunLayers::EnsureRunLayers(); }
    ~ContentModels() override
    {
        ModelLibrary::Clear();
        AnimatorController::ClearCache();
    }

    static Transform* FindBelow(Transform* t, std::string_view name) { return contenttest::FindBelow(t, name); }

    // A forward ray along a lane at a height, from well before the object to well past it.
    static bool LaneBlockedAt(float x, float y)
    {
        RaycastHit hit;
        return Physics::Raycast({x, y, -30.0f}, Vector3::forward(), hit, 60.0f, LayerMask::AllLayers,
                                QueryTriggerInteraction::Ignore);
    }

    Application app;
};

// Every model file the generators write, as resource paths.
std::vector<std::string> AllModelPaths()
{
    std::vector<std::string> out;
    const std::filesystem::path root = Paths::AssetsDir();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "ArtResources" / "Prefabs")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        std::filesystem::path rel = std::filesystem::relative(entry.path(), root);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    return out;
}

} // namespace

TEST_F(ContentModels, EveryGeneratedModelLoadsThroughTheModelLibrary)
{
    const std::vector<std::string> paths = AllModelPaths();
    ASSERT_GT(paths.size(), 60u);
    for (const std::string& path : paths) {
        GameObject* model = ModelLibrary::Load(path);
        ASSERT_NE(model, nullptr) << path;
        // A template's name is its file's name, so the pools register it by that name.
        EXPECT_EQ(model->name(), std::filesystem::path(path).filename().string()) << path;
    }
}

TEST_F(ContentModels, TheShippedContentPassesTheRunContentCheck)
{
    std::optional<DataProblem> problem = RunContentCheck::Run();
    EXPECT_FALSE(problem.has_value()) << problem->ToString();
}

TEST_F(ContentModels, EveryPieceIsGroundAtTrackHeightAcrossTheLanes)
{
    const int ground = LayerMask::NameToLayer("Ground");
    for (std::string_view name : RunContentPaths::kPieces) {
        GameObject* piece = ModelLibrary::Instantiate(RunContentPaths::Track(name));
        ASSERT_NE(piece, nullptr) << name;
        for (Collider* c : piece->GetComponentsInChildren<Collider>(true))
            EXPECT_EQ(c->gameObject()->layer(), ground) << name << " / " << c->gameObject()->name();
        const float length = name == "start" || name == "ground_end" ? 100.0f : 200.0f;
        // The track code lays the bones over the meshes' extent along z: it must be the piece's length exactly.
        for (MeshFilter* filter : piece->GetComponentsInChildren<MeshFilter>(true)) {
            const Bounds b = filter->sharedMesh()->bounds();
            EXPECT_NEAR(b.min().z, 0.0f, 1e-4f) << name << " / " << filter->gameObject()->name();
            EXPECT_NEAR(b.max().z, length, 1e-4f) << name << " / " << filter->gameObject()->name();
        }
        const float zEnd = length - 0.1f;
        for (float z = 0.1f; z < zEnd; z += 3.7f)
            for (float x : {-3.9f, -3.3f, -1.65f, 0.0f, 1.65f, 3.3f, 3.9f}) {
                RaycastHit hit;
                ASSERT_TRUE(Physics::Raycast({x, 5.0f, z}, Vector3::down(), hit, 10.0f)) << name << " " << x << "," << z;
                EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f) << name << " " << x << "," << z;
            }
        // Nothing of the piece stands in a lane at the runner's cast height.
        for (float x : {-3.3f, 0.0f, 3.3f}) {
            RaycastHit hit;
            EXPECT_FALSE(Physics::Raycast({x, 0.6f, 0.05f}, Vector3::forward(), hit, zEnd - 0.1f)) << name << " " << x;
        }
        Destroy(piece);
    }
}

TEST_F(ContentModels, TheEndWallStopsEveryLaneUpToAnyHeightTheCompanionRunsAt)
{
    // Placed as track objects are, its local +z toward the runner: the face at +1, the banner 12 on.
    GameObject* wall = ModelLibrary::Instantiate(RunContentPaths::InGame("EndWall"));
    ASSERT_NE(wall, nullptr);
    for (float x : {-3.3f, 0.0f, 3.3f})
        for (float y : {0.6f, 5.6f, 6.6f}) { // the road, a bus roof, a rolling jump at the climb height
            // The companion's stop test: a 5-unit look ahead from its cast height.
            RaycastHit hit;
            ASSERT_TRUE(Physics::Linecast({x, y, 5.0f}, {x, y, 0.0f}, hit)) << x << "," << y;
            EXPECT_NEAR(hit.point.z, 1.0f, 1e-3f);
        }
    // Nothing else of it stands in the way: the banner is high over the road.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({0.0f, 4.0f, 20.0f}, {0.0f, 4.0f, 1.5f}, hit));
}

TEST_F(ContentModels, PickupsHaveNoCollidersAndObstaclesAreSolidKinematicBodies)
{
    std::optional<std::string> text = Resources::LoadText("InGameData/637830684");
    ASSERT_TRUE(text);
    ASSERT_TRUE(PatternItemDataManager::Instance().SetData(*text));
    int pickups = 0, obstacles = 0;
    for (const auto& [cell, item] : PatternItemDataManager::Instance().PatternItems()) {
        if (item.prefabName.empty())
            continue;
        GameObject* object = ModelLibrary::Instantiate(RunContentPaths::InGame(item.prefabName));
        ASSERT_NE(object, nullptr) << item.prefabName;
        const std::vector<Collider*> colliders = object->GetComponentsInChildren<Collider>(true);
        const int kind = static_cast<int>(item.type);
        const bool pickup = (kind >= 1 && kind <= 8) || kind == 29 || (kind >= 32 && kind <= 38);
        if (pickup) {
            ++pickups;
            EXPECT_TRUE(colliders.empty()) << cell;
        } else {
            ++obstacles;
            EXPECT_FALSE(colliders.empty()) << cell;
            for (Collider* c : colliders)
                EXPECT_FALSE(c->isTrigger()) << cell;
            auto* body = object->GetComponent<Rigidbody>();
            ASSERT_NE(body, nullptr) << cell;
            EXPECT_TRUE(body->isKinematic()) << cell;
        }
        Destroy(object);
    }
    EXPECT_GT(pickups, 10);
    EXPECT_GT(obstacles, 15);
}

TEST_F(ContentModels, BusCarsAreTenAndAHalfByFiveAndNarrowerThanALane)
{
    for (const char* name : {"Bus.Old", "BusHead", "Bus", "BusStatic"}) {
        GameObject* bus = ModelLibrary::Instantiate(RunContentPaths::InGame(name));
        ASSERT_NE(bus, nullptr) << name;
        const std::vector<BoxCollider*> cars = bus->GetComponentsInChildren<BoxCollider>(true);
        ASSERT_EQ(cars.size(), 1u) << name;
        const Bounds b = cars[0]->bounds();
        EXPECT_NEAR(b.size().z, 10.5f, 1e-4f) << name;
        EXPECT_NEAR(b.max().y, 5.0f, 1e-4f) << name;
        EXPECT_NEAR(b.min().y, 0.0f, 1e-4f) << name;
        EXPECT_NEAR(b.center.z, 0.0f, 1e-4f) << name;
        EXPECT_LT(b.size().x, 3.3f) << name;
        Destroy(bus);
    }
}

TEST_F(ContentModels, AlphabetCarriesEveryLetterHidden)
{
    GameObject* letters = ModelLibrary::Instantiate(RunContentPaths::InGame("Alphabet"));
    ASSERT_NE(letters, nullptr);
    for (char ch = 'A'; ch <= 'Z'; ++ch) {
        Transform* t = FindBelow(letters->transform(), std::string("Alphabet_") + ch);
        ASSERT_NE(t, nullptr) << ch;
        EXPECT_FALSE(t->gameObject()->activeSelf()) << ch;
    }
}

// The states the moving obstacles and trackside animations play, and what each
// leaves in the lane once played: true when the lane is blocked at the runner's
// cast height (0.6) afterwards.
struct AnimatedCase {
    const char* templateName;
    std::vector<const char*> states;
    const char* trigger; // played before looking at the lane; null for none
    bool blockedBefore;
    bool blockedAfter;
};

void PrintTo(const AnimatedCase& c, std::ostream* os) { *os << c.templateName; }

class AnimatedObstacles : public ContentModels, public ::testing::WithParamInterface<AnimatedCase> {};

TEST_P(AnimatedObstacles, HaveTheirStatesAndMoveIntoTheLane)
{
    const AnimatedCase& c = GetParam();
    GameObject* object = ModelLibrary::Instantiate(RunContentPaths::InGame(c.templateName));
    ASSERT_NE(object, nullptr);
    Animator* animator = Animator::FindFirst(object);
    ASSERT_NE(animator, nullptr);
    for (const char* state : c.states)
        EXPECT_GE(animator->controller()->FindState(state), 0) << state;
    // Every animated node exists in the model, so no track silently poses nothing.
    for (const AnimationClip& clip : animator->controller()->clips())
        for (const NodeTrack& track : clip.tracks())
            EXPECT_NE(FindBelow(object->transform(), track.node), nullptr) << clip.name() << " " << track.node;
    app.Step(2);
    EXPECT_EQ(LaneBlockedAt(0.0f, 0.6f), c.blockedBefore);
    if (c.trigger) {
        animator->Play(c.trigger);
        app.Step(90);
        EXPECT_EQ(LaneBlockedAt(0.0f, 0.6f), c.blockedAfter) << c.trigger;
        // Whatever springs into the lane stays in it: neighbouring lanes are left free.
        EXPECT_FALSE(LaneBlockedAt(3.3f, 0.6f));
        EXPECT_FALSE(LaneBlockedAt(-3.3f, 0.6f));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Content, AnimatedObstacles,
    ::testing::Values(AnimatedCase{"FE", {"Idle", "TriggerAt1_5_FE"}, "TriggerAt1_5_FE", false, true},
                      AnimatedCase{"FB", {"Idle", "TriggerAt1_5_B"}, "TriggerAt1_5_B", false, true},
                      AnimatedCase{"FN", {"Idle", "TriggerAt2_0_FN"}, "TriggerAt2_0_FN", false, true},
                      AnimatedCase{"FB2", {"Idle", "TriggerAt2_0_B2"}, "TriggerAt2_0_B2", false, true},
                      AnimatedCase{"DropB", {"Idle", "TriggerAt2_0_D"}, "TriggerAt2_0_D", false, true},
                      AnimatedCase{"FL", {"Idle", "TriggerAt1_5_L"}, "TriggerAt1_5_L", false, true},
                      AnimatedCase{"FR", {"Idle", "TriggerAt1_5_R"}, "TriggerAt1_5_R", false, true},
                      AnimatedCase{"SignL", {"Idle_Right", "Down_Right", "Idle_Left", "Down_Left"}, "Down_Right", false, true},
                      AnimatedCase{"SignR", {"Idle_Left", "Down_Left"}, "Down_Left", false, true},
                      AnimatedCase{"SewerUp", {"Idle", "Up"}, "Up", false, true},
                      AnimatedCase{"Sewer", {"Idle", "Up"}, nullptr, false, false},
                      AnimatedCase{"BusHead", {"Idle", "leftsignal", "rightsignal"}, "leftsignal", true, true},
                      AnimatedCase{"Airplane_Up", {"Run", "Up", "Down"}, nullptr, true, true},
                      AnimatedCase{"Airplane_Drop", {"Run", "Up", "Down"}, nullptr, false, false}),
    [](const auto& info) { return std::string(info.param.templateName); });

// Placed facing the runner, the ramp's low end is at local +z: it climbs away
// from the player to the bus roof, and its collider lies on its planks.
TEST_F(ContentModels, TheRampClimbsAwayFromTheRunnerToTheRoof)
{
    GameObject* slope = ModelLibrary::Instantiate(RunContentPaths::InGame("Slope"));
    ASSERT_NE(slope, nullptr);
    for (float z : {4.5f, 2.0f, 0.0f, -2.0f, -4.5f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, z}, Vector3::down(), hit, 20.0f)) << z;
        // 5 high over 10.5: y = (5.25 - z) * 5 / 10.5
        EXPECT_NEAR(hit.point.y, (5.25f - z) * 5.0f / 10.5f, 0.02f) << z;
    }
}

// The tutorial watches a line 0.2 above the runner, 7 ahead, for its step
// obstacles, and the side probes (2 to either side, 0.9 up) for the wall; it
// freezes the run only for what it sees, so each step's obstacle must be seen.
TEST_F(ContentModels, TheTutorialSeesEachStepObstacle)
{
    struct Step {
        const char* templateName;
        const char* trigger; // the trackside state that brings it up first, or null
    };
    for (const Step& step : {Step{"FN", "TriggerAt2_0_FN"}, Step{"JumpObstacle", nullptr}, Step{"SlideObstacle2", nullptr}}) {
        GameObject* object = ModelLibrary::Instantiate(RunContentPaths::InGame(step.templateName));
        ASSERT_NE(object, nullptr);
        object->transform()->SetPosition({0.0f, 0.0f, 5.0f});
        if (step.trigger) {
            Animator::FindFirst(object)->Play(step.trigger);
            app.Step(60);
        }
        RaycastHit hit;
        EXPECT_TRUE(Physics::Linecast({0.0f, 0.2f, 0.0f}, {0.0f, 0.2f, 7.0f}, hit)) << step.templateName;
        Destroy(object);
    }
    GameObject* wall = ModelLibrary::Instantiate(RunContentPaths::InGame("Climbable_Object"));
    ASSERT_NE(wall, nullptr);
    wall->transform()->SetPosition({3.3f, 0.0f, 0.0f});
    EXPECT_FALSE(Physics::OverlapSphere({2.0f, 0.9f, 0.0f}, 0.1f).empty());
    EXPECT_TRUE(Physics::OverlapSphere({-2.0f, 0.9f, 0.0f}, 0.1f).empty());
    // Climbing onto it from the next lane (one lane over), the runner is inside the wall up to its top.
    EXPECT_FALSE(Physics::OverlapSphere({3.3f, 6.0f, 0.0f}, 0.5f).empty());

    GameObject* pointer = ModelLibrary::Instantiate(RunContentPaths::Runner("TutorialPointer"));
    ASSERT_NE(pointer, nullptr);
    for (const char* state : {"Swipe_Left_New", "Swipe_Right_New", "Swipe_Up_New", "Swipe_Down_New"})
        EXPECT_TRUE(Animator::FindFirst(pointer)->HasState(state)) << state;
}
