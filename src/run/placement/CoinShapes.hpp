#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/math/Vector3.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The run's coin shapes as positions in track coordinates (lane x, height y,
// distance z), or local to the object that carries them. They are kept apart
// from the placement so that every shape can be checked without a track.
// Output vectors are cleared first and reused by the caller, so a warmed-up
// run lays coins without allocating.
namespace CoinShapes {

inline constexpr float kCoinGap = 3.0f;      // trail, bench and spring sheet coins
inline constexpr float kCoinGapJump = 1.5f;  // arc coins
inline constexpr float kLineCoinGap = 2.5f;  // a row's coin line
inline constexpr float kArcLengthShare = 0.3f;
// Hostile tuning (a huge jump length) must not lay a million coins.
inline constexpr int kMaxCoinsPerShape = 256;

// A row's coin line: z, z + 2.5, ... while below z + jumpLength / 2, at (x, y).
void Line(Vector3 start, float jumpLength, std::vector<Vector3>& out);

// A jump arc of length 0.3 x jumpLength, one coin every 1.5, rising on a
// parabola from start.y to start.y + jumpHeight at its middle. Returns the
// position after the arc: (start.x, the last coin's y, the first z not used);
// with no coin the height stays start.y.
Vector3 Arc(Vector3 start, float jumpLength, float jumpHeight, std::vector<Vector3>& out);

// Roof coins of a bus car, local to the car: (0, 5, s x b) for b = 4, 1.6,
// -0.8, -3.2, with s = -1 when inverted.
void RoofCoins(bool invert, std::vector<Vector3>& out);

// Coins under a long bench, local to it: (0, 3, w) for w = -3, 0, 3.
void BenchCoins(std::vector<Vector3>& out);

// Where the jetpack's flight ends: the runner's distance plus what it covers
// in the time left; a runner standing still (product 0) is taken at 40 units
// a second, so a jetpack started before the run moves still gets a trail.
float JetpackEndingZ(float runnerZ, float moveSpeed, float remainingSeconds);

// The jetpack's zigzag coin trail, one segment at a time. Segments are
// 12 x n units long (n = 2, 3 or 4); each segment's first coin sits halfway
// between the previous lane and its own (a diagonal step); then the lane
// moves by one, inward from an outer lane, either way from the middle.
class JetpackTrail {
public:
    static constexpr float kLeadIn = 50.0f;

    JetpackTrail(float startZ, int firstLane, float height);

    // The next segment's coins before endingZ. False (and nothing) when the
    // next segment would start at or beyond endingZ: the trail is done.
    bool NextSegment(float endingZ, Random& rng, std::vector<Vector3>& out);

    float segmentStart() const { return m_segmentStart; }
    int lane() const { return m_lane; }

private:
    float m_segmentStart;
    int m_lane;
    int m_prevLane;
    float m_height;
};

// The spring jump's coin sheet: what the dispenser does at the next distance.
enum class SpringSheetStep {
    CoinRow,          // a coin in each lane at the curve's height
    BonusSetThenStop, // the curve has ended: the bonus items, then done
    Stop,             // the runner left the pogo or the sheet ran its length
};
inline constexpr float kSpringLeadIn = 10.0f;
inline constexpr float kSpringMaxAhead = 1000.0f;
SpringSheetStep NextSpringSheetStep(float aheadOfStart, bool runnerOnPogo, bool curveEnded);

// The spring sheet's closing items: per lane (-1, 0, +1) a 30 % chance of a
// pickup picked from "Jetpack", "Magnet", "Shoes", "BigCoin", "DoubleScore";
// a picked entry becomes "Coin" for the later lanes, so no kind repeats.
// Empty for a lane that gets nothing.
std::array<std::string_view, 3> PickBonusItemSet(Random& rng);

} // namespace CoinShapes
} // namespace zib
