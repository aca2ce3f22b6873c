/*
 * Plays jumps, rolls and wall climbs frame by frame in a side view, z along the road and y up, to
 * tell whether a tuning row fits the obstacles. Check runs the three simulations over a range of
 * speeds at 60 and 30 frames a second, keeps the worst figures and turns the first broken rule
 * into a message. A jump or roll is tried from many starting points, and the longest unbroken
 * stretch of good ones, in seconds, is the window the player has. Hits are judged by one forward
 * cast per frame, in the same way for the approach and the move.
 */
#include "run/content/TuningCheck.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/StrCat.hpp"

namespace zib {

namespace {

// An obstacle seen from the side. The edges belong to the box, so a point exactly on a face is
// inside.
struct Box {
    float z0, z1, y0, y1;
    bool Inside(float z, float y) const { return z >= z0 && z <= z1 && y >= y0 && y <= y1; }
};

// Does the segment from (oz, oy) to (ez, ey) cross the box? A start inside or
// on the box does not count, as for the physics casts.
bool SegmentHits(const Box& b, float oz, float oy, float ez, float ey)
{
    if (b.Inside(oz, oy))
        return false;
    // The part of the segment, from 0 to 1, that lies within the box on the axes seen so far. For
    // a box 0 to 1 on both axes, a cast from z -1 to 0.2 at height 0.6 enters at 0.83 and is still
    // inside at 1, so it hits.
    float t0 = 0.0f, t1 = 1.0f;
    const float d[2] = {ez - oz, ey - oy};
    const float o[2] = {oz, oy};
    const float lo[2] = {b.z0, b.y0};
    const float hi[2] = {b.z1, b.y1};
    for (int a = 0; a < 2; ++a) {
        // A level or upright cast has no movement on one axis and would divide by zero there; it
        // can hit only if it already lies between the two faces.
        if (std::fabs(d[a]) < 1e-9f) {
            if (o[a] < lo[a] || o[a] > hi[a])
                return false;
            continue;
        }
        float ta = (lo[a] - o[a]) / d[a];
        float tb = (hi[a] - o[a]) / d[a];
        // A cast going down or backwards meets the high face first, so the two are put in order.
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        // Only an empty range is a miss; a cast that merely touches a corner still hits.
        if (t0 > t1)
            return false;
    }
    return true;
}

// The cast of one frame: from the current point 0.6 up, along the move, 0.6 past the next point.
bool FrameHits(const Box& b, float cz, float cy, float nz, float ny)
{
    const float dz = nz - cz, dy = ny - cy;
    const float len = std::sqrt(dz * dz + dy * dy);
    // A frame without movement has no direction to cast in, and the division below needs a length.
    if (len <= 0.0f)
        return false;
    // A move of 0.2 gives a factor of 4, so the cast is 0.8 long. It follows the slope of the
    // move, so a falling runner casts downward.
    const float reach = (len + TuningCheck::kCastHeight) / len;
    const float oy = cy + TuningCheck::kCastHeight;
    return SegmentHits(b, cz, oy, cz + dz * reach, oy + dy * reach);
}

// The ground frames that bring a runner at `speed` up to z (from well before
// the box): does any of their casts hit it?
bool ApproachHits(const Box& b, float z, float speed, float dt)
{
    const float step = speed * dt;
    // Enough frames to start clear of the box: for a depth of 0.5 and a step of 0.2, 1.7 / 0.2
    // rounds up to 9, plus 2 makes 11. Speed and dt must be above zero.
    const int frames = static_cast<int>(std::ceil((b.z1 - b.z0 + 2.0f * TuningCheck::kCastHeight) / step)) + 2;
    for (int k = frames; k >= 1; --k)
        if (FrameHits(b, z - step * static_cast<float>(k), 0.0f, z - step * static_cast<float>(k - 1), 0.0f))
            return true;
    return false;
}

// The longest run of passing starts, sampled every `step` units, in seconds.
template <class Passes>
float LongestWindow(float from, float to, float step, float speed, Passes passes)
{
    // Each good start adds one step and a bad one resets the run, so separate good stretches are
    // not added together. Twelve good starts 0.025 apart at speed 12 make 0.3 units, or 0.025 s.
    float best = 0.0f, run = 0.0f;
    for (float z = from; z <= to; z += step) {
        if (passes(z)) {
            run += step;
            best = std::max(best, run);
        } else {
            run = 0.0f;
        }
    }
    return best / speed;
}

// Ends the simulations even when the speed is too small to carry the runner past the obstacle.
constexpr int kMaxFrames = 100000;

} // namespace

float TuningCheck::JumpWindow(const InGameConfigData& row, float speed, float dt, float depth, float bottom, float top)
{
    const Box box{0.0f, depth, bottom, top};
    // The take-off speed that reaches jumpHeight: a height of 2 under gravity 25 gives 10, and 0.8
    // s in the air.
    const float v0 = std::sqrt(2.0f * row.jumpHeight * row.gravityScale);
    const float airTime = 2.0f * v0 / row.gravityScale;
    // Eight starts for each frame's travel, but never closer than 0.005: speed 12 at 60 frames a
    // second gives 0.025.
    const float step = std::max(0.005f, speed * dt / 8.0f);
    auto passes = [&](float z0) {
        // The ground frames that bring the runner to its take-off point.
        if (ApproachHits(box, z0, speed, dt))
            return false;
        float z = z0, y = 0.0f, vy = v0;
        bool grounded = false;
        for (int frame = 0; frame < kMaxFrames && z <= depth + 1.0f; ++frame) {
            const float cz = z, cy = y;
            z += speed * dt;
            if (!grounded)
                y += vy * dt;
            // The cast is tested before the landing rule, so a frame that hits the box fails even
            // if its feet would end on top.
            if (FrameHits(box, cz, cy, z, y))
                return false;
            // Coming down onto the top of the obstacle carries the runner: that is a pass too.
            if (!grounded && vy <= 0.0f && z >= 0.0f && z <= depth && y < top && cy >= top)
                return true;
            // After landing the runner goes on along the road at height 0, so a jump that comes
            // down short of the obstacle still runs into it and fails.
            if (y <= 0.0f && vy <= 0.0f) {
                y = 0.0f;
                grounded = true;
            }
            if (!grounded)
                vy -= row.gravityScale * dt;
        }
        return true;
    };
    // The earliest start lies a whole flight before the box, with room for the cast and two
    // frames: 0.8 s at speed 12 and 60 frames a second starts at -11.2.
    return LongestWindow(-(airTime * speed + 2.0f * kCastHeight + 2.0f * speed * dt), 0.0f, step, speed, passes);
}

float TuningCheck::RollWindow(const InGameConfigData& row, float speed, float dt, float depth, float bottom, float top)
{
    const Box box{0.0f, depth, bottom, top};
    const float step = std::max(0.005f, speed * dt / 8.0f);
    auto passes = [&](float zr) {
        if (ApproachHits(box, zr, speed, dt))
            return false;
        float z = zr;
        for (int frame = 0; frame < kMaxFrames && z <= depth + 1.0f; ++frame) {
            // The roll runs until the clock is past its start + rollingDuration.
            const bool rolling = static_cast<float>(frame) * dt <= row.rollingDuration;
            const float cz = z;
            z += speed * dt;
            if (!rolling && FrameHits(box, cz, 0.0f, z, 0.0f))
                return false;
        }
        return true;
    };
    return LongestWindow(-(row.rollingDuration * speed + 2.0f * kCastHeight + 2.0f * speed * dt), 0.0f, step, speed,
                         passes);
}

float TuningCheck::ClimbHeightAtWallEnd(const InGameConfigData& row, float speed, float dt, float wallLength)
{
    float z = 0.0f, y = 0.0f, vy = 0.0f;
    for (int frame = 0; frame < kMaxFrames && z < wallLength; ++frame) {
        z += speed * dt;
        // Height moves by the speed set in the frame before, so the first frame gains nothing. A
        // 4.2-long wall at 0.5 a frame gives nine frames, eight of which climb.
        y += vy * dt;
        const float limit = 1000.0f * dt;
        // The speed follows the height still missing, so the climb slows near climbHeight. The
        // limit grows with dt, about 16.7 at 60 frames a second and 33.3 at 30.
        vy = kClimbGain * std::clamp(row.climbHeight - y, -limit, limit);
    }
    return y;
}

std::optional<std::string> TuningCheck::Check(const InGameConfigData& row, const ObstacleSizes& s, ReachFigures* figures)
{
    using engine::StrCat;
    // The row's own check goes first, as the simulations divide by its speed and gravity.
    if (std::optional<std::string> problem = row.Problem())
        return problem;
    ReachFigures f;
    // The smallest value counts for these three, so they start at infinity; the barrier jump keeps
    // the largest and starts at 0.
    f.jumpWindow = f.rollWindow = f.climbHeightAtWallEnd = INFINITY;
    f.barrierJumpWindow = 0.0f;
    float jumpSpeed = 0, rollSpeed = 0, climbSpeed = 0;
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
        for (int i = 0; i <= kSpeedSamples; ++i) {
            // Spreads the samples evenly with both ends included: from 10 to 20, the middle sample
            // is 15.
            const float v = row.initSpeed + (row.finalSpeed - row.initSpeed) * static_cast<float>(i) / kSpeedSamples;
            const float jump = JumpWindow(row, v, dt, s.hurdleDepth, 0.0f, s.hurdleHeight);
            if (jump < f.jumpWindow) {
                f.jumpWindow = jump;
                jumpSpeed = v;
            }
            const float roll = RollWindow(row, v, dt, s.barrierDepth, s.barrierBottom, s.barrierTop);
            if (roll < f.rollWindow) {
                f.rollWindow = roll;
                rollSpeed = v;
            }
            // One speed at which the barrier can be jumped is enough to break the rule, hence the
            // maximum.
            f.barrierJumpWindow =
                std::max(f.barrierJumpWindow, JumpWindow(row, v, dt, s.barrierDepth, s.barrierBottom, s.barrierTop));
            const float climb = ClimbHeightAtWallEnd(row, v, dt, s.wallLength);
            if (climb < f.climbHeightAtWallEnd) {
                f.climbHeightAtWallEnd = climb;
                climbSpeed = v;
            }
        }
    }
    // Converts radians to degrees: a height of 3 over a length of 6 is about 26.6.
    f.rampAngle = std::atan2(s.rampHeight, s.rampLength) * 57.29578f;
    // Filled in before the rules are tested, so a caller gets the figures of a failing row too,
    // but not when the row's own check failed.
    if (figures)
        *figures = f;
    if (f.jumpWindow < kMinWindow)
        return StrCat("a jump clears the hurdle (", s.hurdleHeight, " high, ", s.hurdleDepth, " deep) only within ",
                      f.jumpWindow, " s at speed ", jumpSpeed, "; at least ", kMinWindow, " s is needed");
    if (f.rollWindow < kMinWindow)
        return StrCat("a roll passes the barrier only within ", f.rollWindow, " s at speed ", rollSpeed, "; at least ",
                      kMinWindow, " s is needed");
    // A landing frame aims its cast below the road and can slip under the
    // barrier's face for one frame; only a window a player could use counts.
    if (f.barrierJumpWindow >= kMinWindow)
        return StrCat("a jump clears the barrier (top ", s.barrierTop, ") within ", f.barrierJumpWindow,
                      " s, so it need not be rolled under");
    if (f.climbHeightAtWallEnd < s.carHeight)
        return StrCat("a climb of a ", s.wallLength, "-long wall reaches only ", f.climbHeightAtWallEnd,
                      " at speed ", climbSpeed, ", below the bus roof at ", s.carHeight);
    if (row.climbHeight > s.wallHeight)
        return StrCat("climbHeight ", row.climbHeight, " is above the wall's top at ", s.wallHeight,
                      ", so the climber would lose the wall");
    if (std::fabs(s.rampHeight - s.carHeight) > 0.01f)
        return StrCat("the ramp ends at ", s.rampHeight, ", not at the bus roof ", s.carHeight);
    if (f.rampAngle > kSlopeLimit)
        return StrCat("the ramp is ", f.rampAngle, " degrees steep, above the limit of ", kSlopeLimit);
    return std::nullopt;
}

} // namespace zib
