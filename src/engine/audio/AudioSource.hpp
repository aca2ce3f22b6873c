#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// Plays a clip on its object, and overlapping one-shots. Playback time runs on
// unscaled frame time times the pitch (the music goes on while the game is
// paused; the listener's pause stops it), so a non-looping source stops by
// itself after length / pitch seconds, identically headless and on the
// desktop. The pitch is kept as set; the device gets it clamped to
// 0..AudioDevice::kMaxPitch.
class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy takes the settings, not what is playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Scene value: play the clip whenever the object becomes active.
    bool i_playOnAwake = false;

    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    // Stops the current clip when it changes.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float volume() const { return m_volume; }
    void SetVolume(float volume); // clamped to 0..1
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool mute() const { return m_mute; }
    void SetMute(bool mute);

    // Starts the clip from its beginning (again, if it was playing).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // The clip is playing (not paused, not over); one-shots do not count.
    bool isPlaying() const { return m_playing && !m_paused; }
    // Seconds into the clip.
    float time() const { return m_time; }

    // Plays a clip once over whatever this source plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    int oneShotCount() const { return static_cast<int>(m_oneShots.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct OneShot {
        AudioVoice voice = 0;
        float remaining = 0.0f; // seconds of clip time
        float scale = 1.0f;
        uint64_t startFrame = 0;
    };

    bool CanPlay(const char* call) const;
    float DeviceVolume(float scale) const { return m_mute ? 0.0f : m_volume * scale; }
    static void EndVoice(AudioVoice voice, bool stopped);

    std::shared_ptr<const AudioClip> m_clip;
    bool m_loop = false;
    bool m_mute = false;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;

    AudioVoice m_voice = 0;
    bool m_playing = false;
    bool m_paused = false;
    float m_time = 0.0f;
    // Sound starts counting on the frame after the call, so whether the source
    // updates before or after the caller in that frame makes no difference.
    uint64_t m_startFrame = 0;
    std::vector<OneShot> m_oneShots;
};

} // namespace engine
