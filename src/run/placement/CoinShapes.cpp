/*
 * Computes where coins and bonus items go, as plain positions with no access to the track. Line,
 * Arc, BenchCoins and JetpackTrail share Along, which walks z in even steps up to an exclusive end
 * and caps the count. JetpackTrail keeps its lane and segment start between calls, so its segments
 * must be asked for in order.
 */
#include "run/placement/CoinShapes.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"

namespace zib::CoinShapes {

namespace {
// Coins along z from `from` while below `to`, by index so that a long shape
// does not drift from its grid.
template <class F>
void Along(float from, float to, float gap, F&& place)
{
    // An infinite end would otherwise fill the shape up to the cap.
    if (!std::isfinite(from) || !std::isfinite(to))
        return;
    for (int i = 0; i < kMaxCoinsPerShape; ++i) {
        float z = from + gap * static_cast<float>(i);
        if (!(z < to))
            return;
        place(z);
    }
}
} // namespace

void Line(Vector3 start, float jumpLength, std::vector<Vector3>& out)
{
    out.clear();
    // With start.z 0 and jumpLength 20 the end is 10: coins at 0, 2.5, 5 and 7.5.
    Along(start.z, start.z + jumpLength * 0.5f, kLineCoinGap, [&](float z) { out.emplace_back(start.x, start.y, z); });
}

Vector3 Arc(Vector3 start, float jumpLength, float jumpHeight, std::vector<Vector3>& out)
{
    out.clear();
    float length = kArcLengthShare * jumpLength;
    float half = length * 0.5f;
    // Rejects zero, negative and NaN lengths before the division by half squared below.
    if (!(half > 0.0f) || !std::isfinite(jumpHeight))
        return start;
    float y = start.y;
    float next = start.z;
    Along(start.z, start.z + length, kCoinGapJump, [&](float z) {
        float d = z - start.z - half;
        // For jumpLength 40 and start.z 0, half is 6: the coin at 0 has d = -6 and sits at
        // start.y, the one at 6 has d = 0 and sits at the peak. The last is at 10.5, so next
        // becomes 12.
        y = jumpHeight + start.y - (jumpHeight / (half * half)) * d * d;
        out.emplace_back(start.x, y, z);
        next = z + kCoinGapJump;
    });
    return {start.x, y, next};
}

void RoofCoins(bool invert, std::vector<Vector3>& out)
{
    out.clear();
    float side = invert ? -1.0f : 1.0f;
    // From the front of the roof backwards in steps of 0.8 coin gaps.
    for (int i = 0; i < 8; ++i) {
        float b = 4.0f - kCoinGap * 0.8f * static_cast<float>(i);
        if (!(b > -4.5f))
            break;
        out.emplace_back(0.0f, 5.0f, side * b);
    }
}

void BenchCoins(std::vector<Vector3>& out)
{
    out.clear();
    // The end is exclusive, so 3.5 rather than 3 keeps the coin at 3.
    Along(-3.0f, 3.5f, kCoinGap, [&](float w) { out.emplace_back(0.0f, 3.0f, w); });
}

float JetpackEndingZ(float runnerZ, float moveSpeed, float remainingSeconds)
{
    float covered = moveSpeed * remainingSeconds;
    // With 5 seconds left and no speed this gives 200 units; with no time left it stays 0.
    if (covered == 0.0f)
        covered = remainingSeconds * 40.0f;
    if (!std::isfinite(covered))
        return runnerZ;
    return runnerZ + covered;
}

// m_prevLane reads the clamped m_lane, which relies on m_lane being declared first. Equal lanes
// make the first segment start without a diagonal.
JetpackTrail::JetpackTrail(float startZ, int firstLane, float height)
    : m_segmentStart(startZ + kLeadIn), m_lane(Mathf::Clamp(firstLane, -1, 1)), m_prevLane(m_lane), m_height(height)
{
}

bool JetpackTrail::NextSegment(float endingZ, Random& rng, std::vector<Vector3>& out)
{
    out.clear();
    if (!(m_segmentStart < endingZ))
        return false;
    float length = kCoinGap * 4.0f * static_cast<float>(rng.IntInclusive(2, 4));
    bool first = true;
    Along(m_segmentStart, m_segmentStart + length, kCoinGap, [&](float z) {
        if (z < endingZ) {
            float x = first ? (static_cast<float>(m_prevLane) + static_cast<float>(m_lane)) * 0.5f
                            : static_cast<float>(m_lane);
            out.emplace_back(x, m_height, z);
        }
        first = false;
    });
    // Advances by the full length even when endingZ cut the coins short, so a call with the same
    // endingZ then returns false.
    m_segmentStart += length;
    m_prevLane = m_lane;
    if (m_lane <= -1)
        m_lane = 0;
    else if (m_lane >= 1)
        m_lane = 0;
    else
        m_lane = rng.IntExclusive(0, 2) == 0 ? -1 : 1;
    return true;
}

SpringSheetStep NextSpringSheetStep(float aheadOfStart, bool runnerOnPogo, bool curveEnded)
{
    // A refused or cancelled pogo leaves no curve to follow: stop rather than
    // lay coins in every lane for the whole length.
    if (!runnerOnPogo || !(aheadOfStart < kSpringMaxAhead))
        return SpringSheetStep::Stop;
    return curveEnded ? SpringSheetStep::BonusSetThenStop : SpringSheetStep::CoinRow;
}

std::array<std::string_view, 3> PickBonusItemSet(Random& rng)
{
    std::array<std::string_view, 5> kinds{"Jetpack", "Magnet", "Shoes", "BigCoin", "DoubleScore"};
    std::array<std::string_view, 3> lanes{};
    for (auto& lane : lanes) {
        if (rng.IntExclusive(0, 100) >= 30)
            continue;
        // Each entry keeps a one in five chance. A replaced entry can be drawn again and then
        // gives "Coin", which may therefore appear in two lanes.
        int pick = rng.IntExclusive(0, static_cast<int>(kinds.size()));
        lane = kinds[static_cast<size_t>(pick)];
        kinds[static_cast<size_t>(pick)] = "Coin";
    }
    return lanes;
}

} // namespace zib::CoinShapes
