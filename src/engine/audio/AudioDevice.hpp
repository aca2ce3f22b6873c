#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

// One sound being played: a source's clip or one of its one-shots.
using AudioVoice = uint64_t;

struct AudioPlayRequest {
    AudioVoice voice = 0;
    std::shared_ptr<const AudioClip> clip;
    std::string_view source; // the playing object's name
    float volume = 1.0f;     // 0..1, mute already applied
    float pitch = 1.0f;      // already clamped to 0..kMaxPitch
    bool loop = false;
    bool oneShot = false;
};

// Where sources send their sound. Timing (what is playing, when it ends) is
// decided by the sources on game frames, the same headless and on the desktop;
// the device only makes it audible. Headless runs use RecordingAudioDevice.
class AudioDevice {
public:
    // Pitch sent to a device never goes above this: a chain of rising coin
    // pitches must not turn into noise or break the mixer.
    static constexpr float kMaxPitch = 3.0f;

    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;

    virtual void Play(const AudioPlayRequest& request) = 0;
    // The game stopped the voice.
    virtual void Stop(AudioVoice voice) = 0;
    // The voice played to its end; a device frees what it held for it.
    virtual void Release(AudioVoice voice) = 0;
    virtual void SetPaused(AudioVoice voice, bool paused) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    virtual void SetPitch(AudioVoice voice, float pitch) = 0;

    // The listener: a global volume (0..1) and pause over every voice.
    void SetListener(float volume, bool paused);
    float listenerVolume() const { return m_listenerVolume; }
    bool listenerPaused() const { return m_listenerPaused; }

    // The device in use: the installed one, else the process's recording device.
    static AudioDevice& Current();
    // Installs a device (null: back to the default); returns the one it replaces.
    static std::shared_ptr<AudioDevice> Install(std::shared_ptr<AudioDevice> device);
    static AudioVoice NewVoice();
    // The pitch a device gets for a source pitch: clamped to 0..kMaxPitch, and 1
    // for a value that is not a number.
    static float EffectivePitch(float pitch);

protected:
    virtual void ApplyListener() {}

private:
    float m_listenerVolume = 1.0f;
    bool m_listenerPaused = false;
};

} // namespace engine
