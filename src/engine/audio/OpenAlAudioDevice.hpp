#pragma once

#include <memory>

#include "engine/audio/AudioDevice.hpp"

namespace engine {

// The desktop's sound: an OpenAL Soft device and context, one OpenAL source
// per playing voice (a source's clip or a one-shot) and one buffer per clip,
// made when the clip first plays and kept while the clip lives. Gain is the
// voice's volume, the listener's gain the listener volume; the pitch is what
// the source sent (already within 0..kMaxPitch), and a pitch of 0, which
// OpenAL refuses, holds the voice where it is instead.
class OpenAlAudioDevice final : public AudioDevice {
public:
    // None when no sound device opens: said once in the log, and the game
    // goes on silent.
    static std::shared_ptr<OpenAlAudioDevice> Open();
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    const char* Name() const override { return "openal"; }
    void Play(const AudioPlayRequest& request) override;
    void Stop(AudioVoice voice) override;
    void Release(AudioVoice voice) override;
    void SetPaused(AudioVoice voice, bool paused) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void SetPitch(AudioVoice voice, float pitch) override;

    // Voices the device holds a source for, and whether one sounds now (not
    // paused, held or ended); for tests and diagnostics.
    int liveVoices() const;
    bool IsSounding(AudioVoice voice) const;

protected:
    void ApplyListener() override;

private:
    OpenAlAudioDevice();
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace engine
