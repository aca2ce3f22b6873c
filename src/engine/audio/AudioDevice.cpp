/*
 * Keeps the process-wide output device and the rules shared by its implementations: listener
 * state, voice ids and the pitch range. Current() looks up the installed device on each call, so
 * an Install shows at the next one. With none installed, calls reach a recorder created on first
 * use.
 */
#include "engine/audio/AudioDevice.hpp"

#include <cmath>

#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

namespace {

std::shared_ptr<AudioDevice>& Installed()
{
    static std::shared_ptr<AudioDevice> device;
    return device;
}

AudioDevice& Fallback()
{
    static RecordingAudioDevice device;
    return device;
}

AudioVoice g_nextVoice = 0;

} // namespace

void AudioDevice::SetListener(float volume, bool paused)
{
    // A NaN or infinite volume keeps the last one, while the pause flag still applies.
    m_listenerVolume = std::isfinite(volume) ? Mathf::Clamp01(volume) : m_listenerVolume;
    m_listenerPaused = paused;
    ApplyListener();
}

AudioDevice& AudioDevice::Current()
{
    std::shared_ptr<AudioDevice>& d = Installed();
    return d ? *d : Fallback();
}

std::shared_ptr<AudioDevice> AudioDevice::Install(std::shared_ptr<AudioDevice> device)
{
    std::shared_ptr<AudioDevice> previous = std::move(Installed());
    Installed() = std::move(device);
    return previous;
}

// Ids start at 1, which leaves 0 for "no voice yet".
AudioVoice AudioDevice::NewVoice() { return ++g_nextVoice; }

float AudioDevice::EffectivePitch(float pitch)
{
    if (std::isnan(pitch))
        return 1.0f;
    return Mathf::Clamp(pitch, 0.0f, kMaxPitch);
}

} // namespace engine
