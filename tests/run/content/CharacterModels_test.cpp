/*
 * Loads the character, toy, wing and box models named by the game's tables and checks that they
 * offer what the run's code relies on: bones, animator states, parameters, and no colliders. Table
 * reads the rows, ModelLibrary instantiates each named file, and the fixture's Application steps
 * the animators so that transitions can be watched. Typical checks play a state, step some frames,
 * and look at which state the animator has reached by then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/content/CostumeDataFromCSV.hpp"
#include "data/content/ToyDataFormCSV.hpp"
#include "data/content/VehicleDataFromCSV.hpp"
#include "data/constant/ModelPath.hpp"
#include "data/table/CSV2Class.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/resources/ModelLibrary.hpp"
#include "engine/resources/Resources.hpp"
#include "run/content/ContentTestSupport.hpp"
#include "run/content/RunContentPaths.hpp"

using namespace engine;
using namespace zib;

namespace {

// Reads every row of one CSV resource. The checks are EXPECTs because the function returns a
// value; a missing or unreadable file is reported and the caller still gets whatever rows were
// read, so callers that need rows must check the count.
template <class Row>
std::vector<Row> Table(const char* path)
{
    std::optional<std::string> text = Resources::LoadText(path);
    EXPECT_TRUE(text) << path;
    CSV2Class<Row> reader;
    EXPECT_TRUE(reader.Load(text.value_or(""))) << path;
    return reader.All();
}

using contenttest::FindBelow;

// Every state the runner's code plays on a character model.
const char* const kRunnerStates[] = {
    "idle0", "idle1", "idle2", "Game_Start", "run", "shoes_run", "Jump0", "Jump_Down", "Sliding0", "Sliding1",
    "Left_Move0", "Left_Move1", "Right_Move0", "Right_Move1", "Jump_Left_Move0", "Jump_Left_Move1",
    "Jump_Right_Move0", "Jump_Right_Move1", "Box_Run_Left_Move", "Box_Run_Right_Move", "Wall_Left_Start",
    "Wall_Right_Start", "Wall_Left_End", "Wall_Right_End", "Left_Bump", "Right_Bump", "Dead", "Dead_Sp", "Gold",
    "Finish_Start", "Finish_End", "Jet_run", "Jet_Left_Move", "Jet_Right_Move", "Jet_Left_Bump", "Jet_Right_Bump",
    "Jet_Sliding0", "Jet_Sliding1", "Jet_Gold"};

// Owns the engine for one test. Members are constructed before the constructor's body and
// destroyed after the destructor's body, so the Application already exists when the layers are set
// up and is still alive when the model and controller caches are cleared. Clearing them keeps
// cached content from reaching the next test's Application.
class CharacterModels : public ::testing::Test {
protected:
    CharacterModels() { RunLayers::EnsureRunLayers(); }
    ~CharacterModels() override
    {
        ModelLibrary::Clear();
        AnimatorController::ClearCache();
    }
    Application app;
};

} // namespace

// Goes through both the lobby and the in-game model of each costume, since either file can lack a
// bone or state that the other has.
TEST_F(CharacterModels, EveryCostumeHasBothModelsWithTheNamedBonesAndNoColliders)
{
    const auto costumes = Table<CostumeDataFromCSV>("GameData/1786411910");
    // Guards the loop below, which would pass without checking anything if the table came back
    // empty.
    ASSERT_GE(costumes.size(), 12u);
    for (const auto& row : costumes)
        for (const std::string& file : {row.PrefabUIModelFile, row.PrefabGameModelFile}) {
            GameObject* cat = ModelLibrary::Instantiate(std::string(ModelPath::CHARACTER) + file);
            ASSERT_NE(cat, nullptr) << file;
            for (const char* bone : {"Bip001", "Dummy001", "Point_Jetpack", "Bone_Gold", "Bip001 Head", "Bip001 Spine1",
                                     "Bip001 HeadNub", "Bip001 L Foot", "Bip001 R Foot"})
                EXPECT_NE(FindBelow(cat->transform(), bone), nullptr) << file << " " << bone;
            // A collider on a runner's model would be blown away with the obstacles.
            EXPECT_TRUE(cat->GetComponentsInChildren<Collider>(true).empty()) << file;
            // The counterpart of the collider check: a model with no renderer would load yet show
            // nothing. Passing true takes in inactive children as well.
            EXPECT_FALSE(cat->GetComponentsInChildren<Renderer>(true).empty()) << file;
            Animator* animator = Animator::FindFirst(cat);
            ASSERT_NE(animator, nullptr) << file;
            EXPECT_EQ(animator->i_lookAtNode, "Bip001 Head");
            // States are looked up by name, so each model's controller has to carry the whole
            // list, not just the states the tests here play.
            for (const char* state : kRunnerStates)
                EXPECT_TRUE(animator->HasState(state)) << file << " " << state;
            // FindParameter gives an index, and 0 is a valid one; a negative result means the
            // parameter is absent.
            for (const char* p : {"GameStart", "JumpSp", "isCatBoxOn", "Jump_Normal", "Jump_Sp"})
                EXPECT_GE(animator->controller()->FindParameter(p), 0) << p;
            Destroy(cat);
        }
}

// What the runner's code waits on: the states hand back to the run by themselves,
// the finish clip has a length to time the leap by, the run poses the legs.
TEST_F(CharacterModels, RunnerStatesReturnToTheRunAndMoveTheBones)
{
    GameObject* cat = ModelLibrary::Instantiate(std::string(ModelPath::CHARACTER) + "Cat_0_0");
    ASSERT_NE(cat, nullptr);
    Animator* animator = Animator::FindFirst(cat);
    ASSERT_NE(animator, nullptr);
    const AnimatorController& c = *animator->controller();
    // The length is read from the controller without playing the state.
    EXPECT_FLOAT_EQ(c.StateLength(c.FindState("Finish_Start")), 1.0f);
    EXPECT_FLOAT_EQ(c.StateLength(c.FindState("Sliding0")), 0.75f); // the game row's rollingDuration
    struct Case {
        const char* played;
        const char* after;
    };
    // Each pair is a state to play and the state it must have settled in with no further input.
    // Most ground moves end in run, but a side move in the air ends in Jump_Down, a wall start
    // goes on to its loop, and a jetpack side move returns to Jet_run rather than run.
    for (const Case& k : {Case{"Game_Start", "run"}, Case{"Jump0", "run"}, Case{"Sliding0", "run"},
                          Case{"Sliding1", "run"}, Case{"Left_Move0", "run"}, Case{"Right_Move1", "run"},
                          Case{"Left_Bump", "run"}, Case{"Wall_Left_End", "run"}, Case{"Jump_Left_Move0", "Jump_Down"},
                          Case{"Wall_Right_Start", "Wall_Right_Loop"}, Case{"Jet_Left_Move", "Jet_run"},
                          Case{"idle1", "idle0"}}) {
        animator->Play(k.played);
        // One frame first shows that the state was really entered; without this, a Play that did
        // nothing could pass whenever the animator was already in the expected end state.
        app.Step(1);
        EXPECT_TRUE(animator->IsInState(k.played)) << k.played;
        app.Step(200); // past every clip's length and its fade
        EXPECT_TRUE(animator->IsInState(k.after)) << k.played << " went to " << animator->GetCurrentStateName();
    }
    // The run swings the legs: a quarter stride in, the left thigh is well off its rest pose.
    Transform* thigh = FindBelow(cat->transform(), "Bip001 L Thigh");
    // Starting explicitly at time 0 fixes the phase of the stride, so ten frames later the leg is
    // at a known point of its swing.
    animator->Play("run", -1, 0.0f);
    app.Step(10);
    EXPECT_GT(Quaternion::Angle(thigh->localRotation(), Quaternion::identity()), 20.0f);
    // The int parameter picks the second jump.
    animator->SetInteger("Jump_Normal", 1);
    // Jump0 is asked for by name, yet with Jump_Normal at 1 the controller moves on to Jump1
    // within the eight frames.
    animator->Play("Jump0");
    app.Step(8);
    EXPECT_TRUE(animator->IsInState("Jump1")) << animator->GetCurrentStateName();
    // The lobby's flag starts the run from an idle.
    animator->SetInteger("Jump_Normal", 0);
    // Jump_Normal is put back to 0 first, and two frames in idle let the animator settle there
    // before the flag is raised, so the change to Game_Start can only come from GameStart.
    animator->Play("idle0");
    app.Step(2);
    animator->SetBool("GameStart", true);
    app.Step(20);
    EXPECT_TRUE(animator->IsInState("Game_Start"));
}

// Covers the models that accompany a character. Toys are driven through their start and rolling
// jump, wings are only loaded and checked for colliders, and the box is checked for returning to
// its run after a side move.
TEST_F(CharacterModels, ToysAndWingsLoadWithTheirStates)
{
    for (const auto& row : Table<ToyDataFormCSV>("GameData/1525214013")) {
        GameObject* toy = ModelLibrary::Instantiate(std::string(ModelPath::TOY) + row.PrefabGameModelFile);
        ASSERT_NE(toy, nullptr) << row.PrefabGameModelFile;
        EXPECT_TRUE(toy->GetComponentsInChildren<Collider>(true).empty());
        Animator* animator = Animator::FindFirst(toy);
        ASSERT_NE(animator, nullptr);
        for (const char* state : {"ToyIdle", "ToyStartGame", "Jump", "Jump_Down", "Finish_Start", "Finish_End"})
            EXPECT_TRUE(animator->HasState(state)) << state;
        // ToyStartGame has to reach ToyRun unaided within 60 frames, because the rolling jump
        // below is tested from that state.
        animator->Play("ToyStartGame");
        app.Step(60);
        EXPECT_TRUE(animator->IsInState("ToyRun"));
        // The flag is held, not a one-shot: RollingJump is expected while it is true, and clearing
        // it brings the toy back to ToyRun.
        animator->SetBool("isRollingJump", true);
        app.Step(10);
        EXPECT_TRUE(animator->IsInState("RollingJump"));
        animator->SetBool("isRollingJump", false);
        app.Step(20);
        EXPECT_TRUE(animator->IsInState("ToyRun"));
        Destroy(toy);
    }
    for (const auto& row : Table<VehicleDataFromCSV>("GameData/1107150586"))
        for (const std::string& file : {row.PrefabUIModelFile, row.PrefabGameModelFile}) {
            GameObject* wing = ModelLibrary::Instantiate(std::string(ModelPath::VEHICLE) + file);
            ASSERT_NE(wing, nullptr) << file;
            EXPECT_TRUE(wing->GetComponentsInChildren<Collider>(true).empty());
            Destroy(wing);
        }
    GameObject* box = ModelLibrary::Instantiate(RunContentPaths::Runner("CatBox_Runner"));
    ASSERT_NE(box, nullptr);
    Animator* animator = Animator::FindFirst(box);
    ASSERT_NE(animator, nullptr);
    // The box plays the same side-move state name as the cat models, but settles in its own
    // Box_Run.
    animator->Play("Box_Run_Left_Move");
    app.Step(40);
    EXPECT_TRUE(animator->IsInState("Box_Run"));
}
