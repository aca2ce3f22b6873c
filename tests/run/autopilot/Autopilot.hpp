#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/placement/PatternCell.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "run/track/PlatformBuilder.hpp"
#include "run/track/ZibInGameConfig.hpp"
#include "run/tutorial/TutorialController.hpp"

namespace autopilot {

// What a cell asks of a runner in its lane. A ramp (Side) is run up from its foot, never stepped into from the
// next lane.
enum class Action { None, Jump, Roll, Block, Side };

// The cell's key against what the obstacles are: low ones are jumped, overhead ones rolled under, the rest
// (buses, walls, pillars, gates, signs, planes) are left for another lane.
inline Action ActionOf(std::string_view cell)
{
    const std::string_view key = zib::PatternCell::Key(cell);
    // A manhole that never rises ("Sewer") is nothing to jump.
    static const std::set<std::string_view> jump = {"JO", "GT", "LB", "SewerUp", "FE", "FL", "FR", "FB"};
    static const std::set<std::string_view> roll = {"SO", "SO2", "F3"};
    static const std::set<std::string_view> block = {"B",  "B2", "BS",    "SB",    "CB",          "P",
                                                     "FN", "DropB", "FB2", "SignL", "SignR", "Airplane"};
    if (jump.count(key))
        return Action::Jump;
    if (roll.count(key))
        return Action::Roll;
    if (block.count(key))
        return Action::Block;
    return Action::None;
}

// Half the length along the track of what a cell places.
inline float HalfLength(std::string_view cell)
{
    const std::string_view key = zib::PatternCell::Key(cell);
    if (key == "B" || key == "B2" || key == "BS" || key == "SB" || key == "Slope")
        return 5.25f;
    if (key == "CB")
        return 10.5f;
    if (key == "LB")
        return 4.5f;
    if (key == "GT")
        return 1.0f;
    // The rest as their colliders: planes and signs are long, the fences and barriers thin.
    static const std::map<std::string_view, float> half = {
        {"JO", 0.25f}, {"SO", 0.2f}, {"SO2", 0.2f}, {"F3", 0.15f}, {"FE", 0.2f}, {"FL", 0.2f}, {"FR", 0.2f},
        {"FB", 0.2f}, {"SewerUp", 0.9f}, {"P", 0.7f}, {"FN", 0.25f}, {"FB2", 0.25f}, {"DropB", 1.3f},
        {"SignL", 1.5f}, {"SignR", 1.5f}, {"Airplane_Up", 2.4f}, {"Airplane_Drop", 2.4f}};
    const auto it = half.find(key == "Airplane" ? cell : key);
    return it != half.end() ? it->second : 0.75f;
}

// The arrow key that makes the tutorial's asked swipe (the tutorial takes the keys for the four swipes).
inline engine::KeyCode KeyForSwipe(zib::TutorialController::SWIPE_TYPE swipe)
{
    using S = zib::TutorialController::SWIPE_TYPE;
    switch (swipe) {
    case S::LEFT:
    case S::LEFT_CLIMB: return engine::KeyCode::LeftArrow;
    case S::RIGHT:
    case S::RIGHT_CLIMB: return engine::KeyCode::RightArrow;
    case S::UP: return engine::KeyCode::UpArrow;
    case S::DOWN: return engine::KeyCode::DownArrow;
    }
    return engine::KeyCode::UpArrow;
}

// A test player (the tests' and the soak's): before every frame it reads the placed rows ahead of the runner
// and presses the arrow keys through the engine's input queue, as a player would. It keeps to a lane whose
// next blocking obstacle is farthest away (moving buses and planes are timed to meet the runner at their
// row), runs up ramps onto bus roofs, and jumps or rolls at the right distance for the runner's speed. When
// the first-run tutorial holds the game still, it makes the move the tutorial asks for.
class Autopilot {
public:
    explicit Autopilot(const zib::MainSceneNodes& nodes) : m_nodes(nodes) {}
    explicit Autopilot(const zib::HeadlessRun& run) : Autopilot(run.nodes()) {}
    // A key still held goes up: the next run's first press of it must be a press.
    ~Autopilot()
    {
        if (m_release != engine::KeyCode::None)
            engine::Input::QueueKey(m_release, false);
    }
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    int keysPressed = 0;
    int tutorialAnswers = 0;
    // When set, every key pressed is written down with the runner's distance at the press (for a replay).
    std::vector<std::pair<float, engine::KeyCode>>* record = nullptr;

    void BeforeFrame()
    {
        zib::ZibRunnerController* r = m_nodes.runner;
        if (m_release != engine::KeyCode::None) {
            engine::Input::QueueKey(m_release, false);
            m_release = engine::KeyCode::None;
            return;
        }
        if (!r)
            return;
        if (const auto* tutorial = r->GetComponent<zib::TutorialController>();
            tutorial && tutorial->isFrozen() && tutorial->currentdRunStepID < tutorial->runSteps.size()) {
            Press(KeyForSwipe(tutorial->runSteps[tutorial->currentdRunStepID].swipeType));
            ++tutorialAnswers;
            return;
        }
        if (!r->running())
            return;
        const float z = r->platformPos.z;
        const float speed = std::max(r->moveSpeed(), 1.0f);
        const bool onRoof = r->platformPos.y > 3.0f;
        Scan(z, onRoof);

        const int lane = static_cast<int>(std::lround(r->m_sideMoveData.GetTargetX()));
        const bool settled = r->m_sideMoveData.CanTransit() && !r->m_sideMoveData.IsTransitioning();
        const float sideTime = 1.0f / std::max(r->sidestepSpeed(), 0.1f);

        // Lane choice.
        if (settled && !r->isClimbing() && !HurdleNear(lane, z, speed, sideTime)) {
            const float here = m_timeToBlock[static_cast<size_t>(lane + 1)];
            if (here < 1.6f) {
                int best = lane;
                float bestTime = here;
                for (int d : {-1, 1}) {
                    const int l = lane + d;
                    if (l < -1 || l > 1 || !Enterable(l, z, speed, sideTime))
                        continue;
                    float t = m_timeToBlock[static_cast<size_t>(l + 1)];
                    // Two lanes over is worth what the far lane gives when the middle lets the runner through.
                    const int far = lane + 2 * d;
                    if (far >= -1 && far <= 1 && Enterable(far, z, speed, 2.0f * sideTime) &&
                        m_timeToBlock[static_cast<size_t>(far + 1)] > t && t > 2.0f * sideTime + 0.2f)
                        t = m_timeToBlock[static_cast<size_t>(far + 1)];
                    if (t > bestTime + 0.05f) {
                        best = l;
                        bestTime = t;
                    }
                }
                if (best != lane) {
                    Press(best < lane ? engine::KeyCode::LeftArrow : engine::KeyCode::RightArrow);
                    return;
                }
            }
        }

        // Jumps and rolls in the lane the runner is in or heading for.
        const float jumpLength = speed * std::max(r->CalculateJumpDuration(), 0.1f);
        const int under = static_cast<int>(std::lround(r->platformPos.x));
        for (const Threat& t : m_threats) {
            if ((t.lane != lane && t.lane != under) || t.action == Action::Block || t.action == Action::None || m_done.count(t.id))
                continue;
            const float ahead = t.z0 - z;
            if (t.action == Action::Jump && ahead > 0.0f && ahead < jumpLength * 0.38f + 0.5f && !onRoof) {
                m_done.insert(t.id);
                Press(engine::KeyCode::UpArrow);
                return;
            }
            if (t.action == Action::Roll && ahead > -0.5f && ahead < speed * 0.22f + 1.2f) {
                m_done.insert(t.id);
                Press(engine::KeyCode::DownArrow);
                return;
            }
        }
    }

private:
    struct Threat {
        int lane;
        Action action;
        float z0, z1;
        float closing; // extra closing speed of an oncoming obstacle
        std::pair<int, float> id;
    };

    void Press(engine::KeyCode key)
    {
        engine::Input::QueueKey(key, true);
        m_release = key;
        ++keysPressed;
        if (record)
            record->emplace_back(m_nodes.runner->platformPos.z, key);
    }

    // A jump or roll is due in lane l before a side step would be over: deal with it first.
    bool HurdleNear(int l, float z, float speed, float seconds) const
    {
        for (const Threat& t : m_threats)
            if (t.lane == l && (t.action == Action::Jump || t.action == Action::Roll) && t.z1 > z - 1.0f &&
                t.z0 < z + speed * (seconds + 0.2f) + 1.0f)
                return true;
        return false;
    }

    // Whether the runner can be in lane l over the next `seconds` of a side step.
    bool Enterable(int l, float z, float speed, float seconds) const
    {
        for (const Threat& t : m_threats) {
            // Nothing to step beside or into while the side step lasts (a side contact bumps or kills).
            if (t.lane != l || t.action == Action::None)
                continue;
            const float reach = z + (speed + t.closing) * (seconds + 0.15f) + 1.0f;
            if (t.z1 > z - 1.0f && t.z0 < reach)
                return false;
        }
        return true;
    }

    void Scan(float z, bool onRoof)
    {
        m_threats.clear();
        std::array<float, 3> roofUntil{-1e9f, -1e9f, -1e9f};
        std::array<size_t, 3> rampOf{SIZE_MAX, SIZE_MAX, SIZE_MAX};
        for (const auto& row : m_nodes.builder->m_platformObjects) {
            if (row.m_z < z - 30.0f || row.m_z > z + 140.0f)
                continue;
            for (int i = 0; i < 3; ++i) {
                const std::string& cell = row.m_objectsName[static_cast<size_t>(i)];
                if (cell.empty())
                    continue;
                const std::string_view key = zib::PatternCell::Key(cell);
                // Moving buses and planes are timed to reach their cell's lane and distance just as the runner
                // does: each counts where its row puts it, a moving train with its cars behind.
                const float at = row.m_z;
                const float closing = 0.0f;
                // A bus that changes lanes comes between a side lane and the middle one; its tail car sweeps
                // the lane it left as it arrives, so a side-lane one threatens the middle lane too.
                const int lane = i - 1;
                const int laneFrom = key == "SB" ? std::min(lane, 0) - (lane == 0 ? 1 : 0) : lane;
                const int laneTo = key == "SB" ? std::max(lane, 0) + (lane == 0 ? 1 : 0) : lane;
                const bool movingBus = key == "B" || key == "B2" || key == "SB";
                const float half = HalfLength(cell);
                if (key == "Slope") {
                    // A ramp leads onto the bus roofs that follow it in its lane (a car within a row and a half of
                    // its top, each car touching the one before); its side, and the train's, is a wall to a side
                    // step.
                    roofUntil[static_cast<size_t>(i)] = at + 14.0f;
                    m_threats.push_back({i - 1, Action::Side, at - half, at + half, 0.0f, {i, row.m_z}});
                    rampOf[static_cast<size_t>(i)] = m_threats.size() - 1;
                    continue;
                }
                Action a = ActionOf(cell);
                const bool bus = key == "B" || key == "B2" || key == "BS" || key == "SB";
                if (bus && (at < roofUntil[static_cast<size_t>(i)] || onRoof)) {
                    roofUntil[static_cast<size_t>(i)] = std::max(roofUntil[static_cast<size_t>(i)], at + 12.0f);
                    if (rampOf[static_cast<size_t>(i)] < m_threats.size())
                        m_threats[rampOf[static_cast<size_t>(i)]].z1 = at + half;
                    continue;
                }
                if (a == Action::None)
                    continue;
                float z0 = at - half, z1 = at + half;
                if (movingBus) {
                    // Its cab meets a runner who stays in the lane half a car before the row, closing at (1 + m)
                    // times the runner's speed, and its two cars have gone by 21 / (1 + m) units of the
                    // runner's run later.
                    const float m = key == "B2" ? 2.0f : 1.0f;
                    z0 = at - 5.25f / (1.0f + m);
                    z1 = z0 + 21.0f / (1.0f + m) + 0.5f;
                }
                for (int l = std::max(laneFrom, -1); l <= std::min(laneTo, 1); ++l)
                    m_threats.push_back({l, a, z0, z1, closing, {i, row.m_z}});
            }
        }
        const float speed = std::max(m_nodes.runner->moveSpeed(), 1.0f);
        // Two jumps or rolls in one lane too close to land between make that stretch of the lane one to leave.
        const float jumpLength = speed * std::max(m_nodes.runner->CalculateJumpDuration(), 0.1f);
        const zib::InGameConfigData* tuning = zib::ZibInGameConfig::config();
        const float rollLength = tuning ? tuning->rollingDuration : 0.75f;
        std::vector<Threat> pairs;
        for (const Threat& a : m_threats) {
            if (a.action != Action::Jump && a.action != Action::Roll)
                continue;
            // After a jump the runner must land, after a roll stand up, before it can do either again.
            const float busy = a.action == Action::Jump ? jumpLength : speed * rollLength;
            for (const Threat& b : m_threats)
                if (&a != &b && b.lane == a.lane && (b.action == Action::Jump || b.action == Action::Roll) &&
                    b.z0 > a.z0 && b.z0 - a.z1 < busy + 1.0f)
                    pairs.push_back({a.lane, Action::Block, a.z0, b.z1, 0.0f, a.id});
        }
        m_threats.insert(m_threats.end(), pairs.begin(), pairs.end());
        for (int l = 0; l < 3; ++l) {
            float best = std::numeric_limits<float>::infinity();
            for (const Threat& t : m_threats) {
                if (t.lane != l - 1 || t.action != Action::Block || t.z1 < z - 0.8f)
                    continue;
                const float dt = std::max(t.z0 - z, 0.0f) / (speed + t.closing);
                best = std::min(best, dt);
            }
            m_timeToBlock[static_cast<size_t>(l)] = best;
        }
    }

    const zib::MainSceneNodes& m_nodes;
    std::vector<Threat> m_threats;
    std::array<float, 3> m_timeToBlock{};
    std::set<std::pair<int, float>> m_done;
    engine::KeyCode m_release = engine::KeyCode::None;
};

// Presses recorded keys again at the same distances: the same inputs at another frame step, each key on the
// first frame at or past its distance.
class Replay {
public:
    Replay(const zib::HeadlessRun& run, std::vector<std::pair<float, engine::KeyCode>> keys)
        : m_nodes(run.nodes()), m_keys(std::move(keys))
    {
    }
    ~Replay()
    {
        if (m_release != engine::KeyCode::None)
            engine::Input::QueueKey(m_release, false);
    }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    void BeforeFrame()
    {
        if (m_release != engine::KeyCode::None) {
            engine::Input::QueueKey(m_release, false);
            m_release = engine::KeyCode::None;
            return;
        }
        const zib::ZibRunnerController* r = m_nodes.runner;
        if (!r || m_next >= m_keys.size() || r->platformPos.z < m_keys[m_next].first)
            return;
        m_release = m_keys[m_next++].second;
        engine::Input::QueueKey(m_release, true);
    }
    size_t pressed() const { return m_next; }

private:
    const zib::MainSceneNodes& m_nodes;
    std::vector<std::pair<float, engine::KeyCode>> m_keys;
    size_t m_next = 0;
    engine::KeyCode m_release = engine::KeyCode::None;
};

} // namespace autopilot
