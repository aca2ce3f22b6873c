#pragma once

#include <array>
#include <string>
#include <string_view>

#include "library/GameNamespace.hpp"

namespace zib {

// Where the run's generated content lives (resource paths under assets/, no
// extension) and the names the scene gives its templates. A template's name is
// its model file's name and its root node's name.
struct RunContentPaths {
    static constexpr std::string_view TRACK = "ArtResources/Prefabs/Track/";
    static constexpr std::string_view IN_GAME = "ArtResources/Prefabs/InGame/";
    static constexpr std::string_view EFFECT = "ArtResources/Prefabs/Effect/";
    static constexpr std::string_view FAR = "ArtResources/Prefabs/Far/";
    // Props of the player runner's scene object, not pooled: "CatBox_Runner", "TutorialPointer".
    static constexpr std::string_view RUNNER = "ArtResources/Prefabs/Runner/";
    // The run manager's stage animator (the start and finish cameras).
    static constexpr std::string_view STAGE_ANIMATOR = "ArtResources/Animators/Stage";
    static constexpr std::array<std::string_view, 2> kRunnerProps{"CatBox_Runner", "TutorialPointer"};
    static constexpr std::string_view MUSIC_LOBBY = "Sound/BGM_Lobby";
    static constexpr std::string_view MUSIC_RUN = "Sound/BGM_Run";

    // The track piece templates, children of the piece pool register.
    static constexpr std::array<std::string_view, 5> kPieces{"start", "ground_01", "ground_hanok", "ground_village",
                                                             "ground_end"};
    // Templates the code spawns by name (beside those the pattern-item table names).
    static constexpr std::array<std::string_view, 11> kFixedTemplates{
        "Coin", "CoinSet", "Raft", "Bus.Old", "BusHead", "Bus", "BusStatic", "JetpackForAttachment",
        "GoldForAttachment", "GoldPocket_Coin", "EndWall"};
    // The effect pool's templates.
    static constexpr std::array<std::string_view, 10> kEffects{
        "FX_coin_gain", "FX_Item_Gain", "SplashEffect", "angelwing", "FX_Smoke_smash", "FX_Smoke_explosion",
        "FX_Magnet", "Fx_Box", "FX_Bike_Sliding", "FX_GoldPocket_Coin_Explosion"};
    // Backdrops for the far scenery, modelled ahead of the player inside the camera's far plane.
    static constexpr std::array<std::string_view, 3> kFarScenery{"Far_Hills", "Far_Clouds", "Far_Balloons"};
    // The voice sets of one character: "Sound/Character/<id>/<set><n>" for n = 0, 1,
    // and the two single purr clips.
    static constexpr std::array<std::string_view, 6> kVoiceSets{"Collision", "Jump", "Legs", "Head", "Belly", "KnockDown"};
    static constexpr int kVoicesPerSet = 2;
    static constexpr std::array<std::string_view, 2> kVoiceSingles{"Purr", "PurrEnd"};

    static std::string Track(std::string_view name) { return std::string(TRACK) + std::string(name); }
    static std::string InGame(std::string_view name) { return std::string(IN_GAME) + std::string(name); }
    static std::string Effect(std::string_view name) { return std::string(EFFECT) + std::string(name); }
    static std::string Far(std::string_view name) { return std::string(FAR) + std::string(name); }
    static std::string Runner(std::string_view name) { return std::string(RUNNER) + std::string(name); }
    static std::string Voice(int characterId, std::string_view clip)
    {
        return "Sound/Character/" + std::to_string(characterId) + "/" + std::string(clip);
    }
};

// The physics layers the run's models name. The game names them at start-up;
// whoever reads a model file first (a tool, a test) calls EnsureRunLayers.
struct RunLayers {
    static constexpr int GROUND = 8;
    static constexpr int CHARACTER = 9;
    // Names "Ground" and "Character" on their layers unless they are named already.
    static void EnsureRunLayers();
};

} // namespace zib
