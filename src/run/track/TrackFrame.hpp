#pragma once

#include "engine/math/Vector3.hpp"

namespace zib {

// A track position converted to the world: the point, the track's axes there and the lane-centre point.
struct TrackFrame {
    engine::Vector3 position;
    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    engine::Vector3 up{0.0f, 1.0f, 0.0f};
    engine::Vector3 right{1.0f, 0.0f, 0.0f};
    engine::Vector3 center;
};

} // namespace zib
