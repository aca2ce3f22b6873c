/*
 * Damages one file in a private copy of the game's content for each listed case and expects the
 * content check to report it. SetUp copies the content folders and empties the clip and controller
 * caches, Break edits, cuts, pads or deletes the one file, and the test body then runs the check
 * and searches its message for two expected pieces of text. The caches belong to the whole
 * process, so they have to be emptied both before and after a case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "data/DataTestSupport.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/app/Application.hpp"
#include "engine/audio/AudioClip.hpp"
#include "run/content/RunContentCheck.hpp"

using namespace zib;

namespace {

// One fault put into a private copy of the shipped content, and what the
// check must say about it: the file and a word of the message.
struct Fault {
    // Also becomes part of the test's name through the lambda that ends the list, where the
    // framework accepts only letters, digits and underscores, with no two names alike.
    const char* name;
    const char* file; // under assets/
    const char* from; // replaced by `to`; null: the whole file becomes `to`, or goes when `to` is null too
    const char* to;   // null cuts the file at `from` (a file a killed writer left short)
    const char* where;
    const char* says;
    // Counts only where `from` is replaced by `to`; Break ignores it for a deleted, cut or wholly
    // rewritten file.
    size_t padBytes = 0; // blanks after `to`: a file over its size limit that is still well formed
};

// Names the case in test listings instead of its bytes.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class RunContentFaults : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override
    {
        for (const char* folder : {"GameData", "InGameData", "ArtResources", "Sound", "Sprite"})
            m_assets.CopyFrom(zibtest::ShippedAssets(), folder);
        // Clips and controllers loaded from intact content by an earlier test could otherwise
        // stand in for this case's damaged file, and the fault would go unseen.
        engine::AudioClip::ClearCache();
        engine::AnimatorController::ClearCache();
    }
    void TearDown() override
    {
        // The other direction: what this case loaded from its damaged copy must not be served to a
        // later test.
        engine::AudioClip::ClearCache();
        engine::AnimatorController::ClearCache();
    }

    void Break(const Fault& f) const
    {
        const std::filesystem::path file = m_assets.Dir() / f.file;
        // Catches a mistyped path: remove() on an absent file does nothing and an output stream
        // would create a new one, so the content itself would stay undamaged.
        ASSERT_TRUE(std::filesystem::exists(file)) << f.file;
        if (!f.from) {
            if (f.to)
                std::ofstream(file, std::ios::binary | std::ios::trunc) << f.to;
            else
                std::filesystem::remove(file);
            return;
        }
        // Binary on both sides keeps the bytes as they are: a PNG file passes through here too,
        // and a `from` that spans two lines, as in NoTuningRow, has to match the line feeds
        // exactly.
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        // Only the first match is changed. For CellWithoutItem that is the first "JO,JO,Coin";
        // later rows with the same text stay valid.
        const size_t at = text.find(f.from);
        ASSERT_NE(at, std::string::npos) << f.file << " has no \"" << f.from << "\"";
        // With `to` the rest of the file is kept: "IHDR" becomes "IHDX" in an icon and the length
        // stays the same. Without it everything from the match on is dropped, so CatControllerCut
        // ends just before "states".
        if (f.to)
            text.replace(at, std::string_view(f.from).size(), std::string(f.to) + std::string(f.padBytes, ' '));
        else
            text.resize(at);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    engine::Application app;
    zibtest::TempAssets m_assets;
};

} // namespace

TEST_P(RunContentFaults, AreFoundAndNamed)
{
    const Fault& f = GetParam();
    Break(f);
    // Run returns at most one problem, so a case must hold a single fault; with two, the message
    // might name the other.
    std::optional<DataProblem> problem = RunContentCheck::Run();
    ASSERT_TRUE(problem) << f.name;
    const std::string text = problem->ToString();
    EXPECT_NE(text.find(f.where), std::string::npos) << text;
    EXPECT_NE(text.find(f.says), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Content, RunContentFaults,
    ::testing::Values(
        Fault{"CellWithoutItem", "InGameData/930737728.csv", "JO,JO,Coin", "JO,XJ,Coin", "PLATFORM_CHALLENGE_DATA",
              "\"XJ\" has no row"},
        Fault{"MissingTemplate", "ArtResources/Prefabs/InGame/Pillar.json", nullptr, nullptr, "PATTERNITEM_DATA",
              "Pillar.json is missing"},
        Fault{"MisnamedTemplate", "ArtResources/Prefabs/InGame/Shoes.json", "{\"name\":\"Shoes\"", "{\"name\":\"Boots\"",
              "PATTERNITEM_DATA", "named \"Boots\""},
        Fault{"PickupWithCollider", "ArtResources/Prefabs/InGame/Magnet.json", "{\"name\":\"Magnet\",",
              "{\"name\":\"Magnet\",\"colliders\":[{\"kind\":\"box\"}],", "PATTERNITEM_DATA", "must have none"},
        Fault{"ObstacleNotKinematic", "ArtResources/Prefabs/InGame/JumpObstacle.json", "\"kinematic\":true",
              "\"kinematic\":false", "PATTERNITEM_DATA", "kinematic"},
        Fault{"MalformedModel", "ArtResources/Prefabs/InGame/GroundTrap.json", "\"mesh\":{", "\"mesh\":{\"wobble\":1,",
              "PATTERNITEM_DATA", "GroundTrap"},
        Fault{"MissingPiece", "ArtResources/Prefabs/Track/ground_hanok.json", nullptr, nullptr, "fixed templates",
              "ground_hanok"},
        Fault{"CostumeWithoutModel", "GameData/1786411910.csv", "Cat_2_3_UI", "Cat_9_9_UI", "COSTUME", "Cat_9_9_UI"},
        Fault{"ItemWithoutModel", "ArtResources/Prefabs/Item/U_CATBOX.json", nullptr, nullptr, "ITEM", "U_CATBOX"},
        Fault{"ItemWithoutIcon", "Sprite/ItemIcon/II_SHOES.png", nullptr, nullptr, "ITEM", "Sprite/ItemIcon/II_SHOES"},
        Fault{"BrokenSkillIcon", "Sprite/VehicleSkill/Mini/Glide.png", "IHDR", "IHDX", "ITEM", "VehicleSkill/Mini/Glide"},
        Fault{"MissingEffectClip", "Sound/Rush_Box.wav", nullptr, nullptr, "sounds", "Sound/Rush_Box"},
        Fault{"MissingVoice", "Sound/Character/1/KnockDown1.wav", nullptr, nullptr, "sounds", "Character/1/KnockDown1"},
        Fault{"RampFacingTheRunner", "ArtResources/Prefabs/InGame/Slope.json", "\"rotation\":[25.4633,",
              "\"rotation\":[-25.4633,", "CONFING", "climbs toward the runner"},
        Fault{"JumpTooLow", "InGameData/1072829231.csv", "14,28,0.002,4,0.75,2,", "14,28,0.002,4,0.75,0.45,",
              "CONFING", "hurdle"},
        Fault{"FinalBelowInitial", "InGameData/1072829231.csv", "10,20,0.01", "10,5,0.01", "line 3",
              "below initSpeed"},
        Fault{"NoTuningRow", "InGameData/1072829231.csv",
              "14,28,0.002,4,0.75,2,6,5,8,9,48,2.5,1.5,1,30,90,180,30,30,0,8,110,0,5\n10,20,0.01,4,1,2,6,5,8,9,50,2,1,1,30,60,90,30,30,0,10,100,0,5\n",
              "", "CONFING", "needs a tuning row"},
        // Each of these passed and left the game idling, the track empty or the runner without a model.
        Fault{"PatternHeaderMisspelt", "InGameData/930737728.csv", "path0,path1,path2", "path0,path1,path_2",
              "PLATFORM_CHALLENGE_DATA", "no column \"path2\""},
        Fault{"PatternItemHeaderMisspelt", "InGameData/637830684.csv", "PatternName,", "Pattern Name,",
              "PATTERNITEM_DATA", "no column \"PatternName\""},
        Fault{"NoFirstStage", "InGameData/0.csv", nullptr, "path0,path1,path2\nName,stage_001,\nJO,,\nE,,\n",
              "PLATFORM_DATA", "stage_000 is missing"},
        Fault{"NoEndRows", "InGameData/0.csv", nullptr, "path0,path1,path2\nName,stage_000,\nJO,,\n", "PLATFORM_DATA",
              "no pattern"},
        Fault{"RowsAfterTheLastEnd", "InGameData/930737728.csv", nullptr,
              "path0,path1,path2\n,JO,\nE,,\n,,\nJO,,\n", "line 4", "2 rows follow the last \"E\""},
        Fault{"LineWithoutComma", "InGameData/0.csv", nullptr, "path0,path1,path2\nName,stage_000,\nJO\n,,\nE,,\n",
              "line 3", "is no row"},
        Fault{"ChallengeClassWithNothingToDraw", "InGameData/930737728.csv", nullptr,
              "path0,path1,path2\nName,Start,\n,JO,\nE,,\n", "PLATFORM_CHALLENGE_DATA", "\"VeryEasy\""},
        Fault{"CatControllerTooDeep", "ArtResources/Animators/Cat.json", "\"parameters\":",
              "\"deep\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]],\"parameters\":", "Animators/Cat",
              "nest"},
        Fault{"CatControllerCut", "ArtResources/Animators/Cat.json", "\"states\"", nullptr, "Animators/Cat",
              "cannot be loaded"},
        Fault{"CatControllerTooBig", "ArtResources/Animators/Cat.json", "\"parameters\":", "\"parameters\":",
              "Animators/Cat", "cannot be loaded", size_t(5) << 20},
        Fault{"StageAnimatorCut", "ArtResources/Animators/Stage.json", "\"states\"", nullptr, "stage animator",
              "unreadable"},
        Fault{"PointerControllerCut", "ArtResources/Animators/TutorialPointer.json", "\"states\"", nullptr,
              "TutorialPointer", "cannot be loaded"}),
    [](const auto& info) { return std::string(info.param.name); });
