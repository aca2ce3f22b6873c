#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Singleton.hpp"
#include "engine/math/Vector3.hpp"
#include "run/manager/InGameManager.hpp"
#include "run/placement/PlatformBuilderPlacement.hpp"
#include "run/track/TrackFrame.hpp"

namespace engine {
class Collider;
class ObjectPool;
} // namespace engine

namespace zib {

class PlatformBuilder;
class PlatformNode;

// The track manager of the run: keeps the chain of live pieces around the player (the window from 40 units
// behind to cameraFar ahead), converts track coordinates (lane x, height y, distance z) to the world, tests
// for the end of a stage run and holds the stage number and the challenge flag.
class DynamicPlatform final : public engine::Component,
                              public engine::SceneInstance<DynamicPlatform>,
                              public IStateReceiver {
public:
    enum class PatternType : int32_t { None = 0, Start = 1, VeryEasy = 2, Easy = 3, Normal = 4, Hard = 5 };
    static const char* PatternName(PatternType type);

    static constexpr int lineCount = 3;
    static constexpr float maxLineX = static_cast<float>(lineCount / 2);
    static constexpr float minLineX = -maxLineX;
    static constexpr float letralLineWidth = 3.3f;
    // Behind the player the window keeps this much track.
    static constexpr float windowBehind = 40.0f;
    // At most this many pieces are attached in one window update (a window is a handful of pieces).
    static constexpr int maxAttachPerUpdate = 64;

    DynamicPlatform() = default;
    DynamicPlatform(const DynamicPlatform& other);

    // The pool "Default", looked up on each use.
    static engine::ObjectPool* defaultPool();

    // The world frame of a track position and the piece that holds z; none (and andromeda + position with
    // the world axes) off the live track.
    PlatformNode* Convert(float x, float y, float z, TrackFrame& out) const;
    PlatformNode* Convert(engine::Vector3 p, TrackFrame& out) const { return Convert(p.x, p.y, p.z, out); }

    // The first live piece (oldest first) whose interval holds p.z.
    PlatformNode* GetNode(engine::Vector3 p) const;
    PlatformNode* FindPlatform(engine::Vector3 p) const { return GetNode(p); }
    PlatformNode* TheLatest() const;
    PlatformNode* TheOldest() const;
    const std::vector<engine::Ref<PlatformNode>>& platformList() const { return m_platformList; }

    // The stage-end test and the window update; the player's frame calls it. A non-finite position is
    // ignored.
    void UpdatePlayerPosition(float x, float y, float z);
    // Resets the track: the lobby (false) shows a fresh track without rows, a run (true) starts one with rows.
    void Init(bool ingameStart);
    PlatformNode* AttachNewPlatform(PlatformNode* previous);
    void Add(PlatformNode* piece);
    void DisposePlatform(PlatformNode* piece);
    void FlushPools();

    // Seconds until the player reaches p.z at its current speed: +inf ahead (-inf behind, 0 level) when the
    // player stands still.
    float GetEstimatedArrivalTimeFromPlayer(engine::Vector3 p) const;
    // No live piece holds p.z and it lies behind the player.
    bool IsInDumpZone(engine::Vector3 p) const;
    // The collider belongs to the stop wall past the stage's end (the companion's finish waits at it).
    bool IsEndWall(const engine::Collider* collider) const;
    // The builder's first placed row at or past z (the companion's steering and the camera read it).
    const PlatformBuilderPlacement::PlatformObject* GetPlatformObject(float z) const;
    // Blows away every track object (kinds other than None, off the layers "Ground" and "Character") with a
    // collider within radius of the world point p.
    void Blowup(engine::Vector3 p, float radius, float force, float despawnTime);
    // The challenge difficulty ramp by the run clock t (seconds); challenge runs only.
    void CheckPattern(float t);

    // Empty when a run can start: the tuning row is loaded and the stage (or the challenge) has patterns;
    // otherwise the message that explains why not.
    std::string RunStartProblem() const;

    void OnStateChanged(IRunState::STATE s) override;

    // Scene values.
    engine::Ref<PlatformBuilder> m_builder;
    float cameraFar = 130.0f;
    float cameraFogStart = 70.0f;

    int current_stageID_ = 0;
    bool is_loaded_stage_ = false;
    bool is_challengeMode = false;
    PatternType m_PatternType = PatternType::Start;
    PatternType m_PrevPatternType = PatternType::Start;
    engine::Vector3 m_playerPos;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<PlatformNode>> m_platformList;
    std::vector<PlatformNode*> m_scratch; // reused by the window update
    uint64_t m_resets = 0;                // counts Init, so a window update sees a reset made from inside it
};

} // namespace zib
