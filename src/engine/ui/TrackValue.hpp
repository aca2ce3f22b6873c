#pragma once

#include "engine/math/Vector2.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// What sliders and scrollbars share: a value shown along a track.

// Stores an already clamped value and refreshes the visuals either way (an
// unchanged value still puts a moved handle back); true when the value changed,
// so the caller raises its change.
template <class Refresh>
bool StoreTrackValue(float& value, float next, Refresh&& refresh)
{
    const bool changed = next != value;
    value = next;
    refresh();
    return changed;
}

// Where a screen point falls along the track's axis (0 horizontal, 1
// vertical): its distance from the track's start and the track's length, in
// the track's units. False when the track is seen edge-on or has no length.
inline bool PointAlongTrack(const RectTransform& track, Vector2 screen, int axis, float& fromStart, float& length)
{
    Vector2 local;
    if (!track.ScreenPointToLocalPoint(screen, local))
        return false;
    const Rect r = track.rect();
    length = axis == 0 ? r.width : r.height;
    fromStart = local[axis] - (axis == 0 ? r.xMin() : r.yMin());
    return length > 0.0f;
}

} // namespace engine
