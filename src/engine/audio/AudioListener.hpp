#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// The ears of the scene (on the camera). Its volume and pause act on every
// source at once and belong to the audio device, so they are global, like the
// device itself.
class AudioListener : public Component {
public:
    static float volume();
    // Clamped to 0..1.
    static void SetVolume(float volume);
    static bool pause();
    // While paused no source advances and the device holds every voice.
    static void SetPause(bool paused);
};

} // namespace engine
