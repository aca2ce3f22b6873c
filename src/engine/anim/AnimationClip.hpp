#pragma once

#include <string>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// A call a clip makes at a point of its timeline: the handler named `function`
// on the animator's object, with an optional whole-number argument.
struct ClipEvent {
    float time = 0.0f; // normalized, 0..1 of the clip
    std::string function;
    int intParameter = 0;
};

template <class V>
struct ClipKeyframe {
    float time = 0.0f; // seconds into the clip
    V value;
};

// Keyframed local values of one named node below the animator. An empty list
// leaves that channel of the node alone.
struct NodeTrack {
    std::string node;
    std::vector<ClipKeyframe<Vector3>> position;
    std::vector<ClipKeyframe<Quaternion>> rotation;
    std::vector<ClipKeyframe<Vector3>> scale;
};

// One clip of an animator controller: its length drives the state's timing, its
// events fire at normalized times, its tracks pose named nodes. Immutable once
// loaded; animators share it.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length) : m_name(std::move(name)), m_length(length) {}

    const std::string& name() const { return m_name; }
    // Seconds; 0 only for a clip that poses nothing over time.
    float length() const { return m_length; }
    // Sorted by time (stable, so events at one time keep their authored order).
    const std::vector<ClipEvent>& events() const { return m_events; }
    const std::vector<NodeTrack>& tracks() const { return m_tracks; }

    // Adds an event (kept sorted) and a track; used by the loader and by tests.
    void AddEvent(ClipEvent event);
    void AddTrack(NodeTrack track) { m_tracks.push_back(std::move(track)); }

    // Value of a key list at `seconds` (linear between keys, held before the
    // first and after the last). The list must not be empty.
    static Vector3 Sample(const std::vector<ClipKeyframe<Vector3>>& keys, float seconds);
    static Quaternion Sample(const std::vector<ClipKeyframe<Quaternion>>& keys, float seconds);

private:
    std::string m_name;
    float m_length = 0.0f;
    std::vector<ClipEvent> m_events;
    std::vector<NodeTrack> m_tracks;
};

} // namespace engine
