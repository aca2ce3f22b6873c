#pragma once

#include "engine/math/Vector3.hpp"
#include "library/GameNamespace.hpp"
#include "run/track/TrackFrame.hpp"

namespace zib {

class InGameConfigData;
class PlatformNode;

// What the run loop asks of the track manager and the tuning table, in one place, coping with a scene that
// has no track manager (the lobby-only scenes, tests of the manager alone).
class RunTrackLink {
public:
    struct Frame {
        TrackFrame frame;
        PlatformNode* piece = nullptr;
    };

    // The world frame at track position p; off the live track (or without a track) the parking place with
    // the world axes.
    static Frame Convert(const engine::Vector3& p);
    static void UpdatePlayerPosition(float x, float y, float z);
    // The challenge difficulty ramp at run clock t.
    static void CheckPattern(float t);
    // The loaded tuning row; none before the table is loaded.
    static const InGameConfigData* Tuning();
};

} // namespace zib
