#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.hpp"

namespace engine {

struct AudioRecord {
    enum class Kind { Play, OneShot, Stop, End, Pause, Resume };
    Kind kind = Kind::Play;
    AudioVoice voice = 0;
    std::string_view source; // names live as long as the device
    std::string_view clip;
    float volume = 0.0f;
    float pitch = 0.0f;
    bool loop = false;
    uint64_t frame = 0;
};

// The headless device: plays nothing and writes down every play, one-shot,
// stop, end and pause, with clip, source, volume and pitch, for tests and
// scripted runs. It keeps the newest kMaxRecords entries, so a long run does
// not grow without end, and knows each live voice's current values.
class RecordingAudioDevice final : public AudioDevice {
public:
    static constexpr size_t kMaxRecords = 4096;

    struct Voice {
        AudioVoice id = 0;
        std::string_view source;
        std::string_view clip;
        float volume = 0.0f;
        float pitch = 0.0f;
        bool loop = false;
        bool paused = false;
        bool oneShot = false;
    };

    // The record ring has its whole size from the start: recording never allocates once a name is known.
    RecordingAudioDevice() { m_ring.reserve(kMaxRecords); }

    const char* Name() const override { return "recording"; }
    void Play(const AudioPlayRequest& request) override;
    void Stop(AudioVoice voice) override;
    void Release(AudioVoice voice) override;
    void SetPaused(AudioVoice voice, bool paused) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void SetPitch(AudioVoice voice, float pitch) override;

    // Oldest first.
    std::vector<AudioRecord> Records() const;
    // Records of a kind, of one clip when `clip` is given.
    int Count(AudioRecord::Kind kind, std::string_view clip = {}) const;
    uint64_t droppedRecords() const { return m_dropped; }
    void ClearRecords();

    const Voice* FindVoice(AudioVoice voice) const;
    // The newest live voice of a source; none when it plays nothing.
    const Voice* VoiceOf(std::string_view source) const;
    size_t liveVoiceCount() const { return m_voices.size(); }

private:
    std::string_view Intern(std::string_view name);
    void Add(AudioRecord::Kind kind, const Voice& v);
    Voice* Find(AudioVoice voice);
    void Drop(AudioVoice voice);

    std::set<std::string, std::less<>> m_names;
    std::vector<AudioRecord> m_ring;
    size_t m_head = 0; // where the next record goes once the ring is full
    uint64_t m_dropped = 0;
    std::vector<Voice> m_voices;
};

} // namespace engine
