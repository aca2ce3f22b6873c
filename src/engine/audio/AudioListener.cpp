/*
 * Passes global volume and pause to the current device, which stores both. The device takes the
 * two as a pair, so a setter reads the other value back and resends it unchanged.
 */
#include "engine/audio/AudioListener.hpp"

#include "engine/audio/AudioDevice.hpp"

namespace engine {

float AudioListener::volume() { return AudioDevice::Current().listenerVolume(); }

void AudioListener::SetVolume(float volume)
{
    AudioDevice& device = AudioDevice::Current();
    device.SetListener(volume, device.listenerPaused());
}

bool AudioListener::pause() { return AudioDevice::Current().listenerPaused(); }

void AudioListener::SetPause(bool paused)
{
    AudioDevice& device = AudioDevice::Current();
    device.SetListener(device.listenerVolume(), paused);
}

} // namespace engine
