#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioSampleFormat { Int16, Float };

// Decoded sound: interleaved samples in one of two formats, with its channel
// count and rate. Immutable once made; sources and the device share it.
class AudioClip {
public:
    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    // Frames (samples per channel).
    int samples() const { return m_frames; }
    float length() const { return m_frequency > 0 ? static_cast<float>(m_frames) / static_cast<float>(m_frequency) : 0.0f; }
    AudioSampleFormat format() const { return m_format; }
    // Interleaved; only the one matching format() is filled.
    const std::vector<int16_t>& int16Data() const { return m_int16; }
    const std::vector<float>& floatData() const { return m_float; }

    // The most decoded sample data one clip may hold: 8 MiB, about 95 s of 44.1 kHz
    // stereo in 16 bits and nine times the longest clip the game ships. A few
    // kilobytes of compressed sound can decode to hundreds of megabytes, so the
    // bound is on what decoding makes, not on the file.
    static constexpr size_t kMaxDecodedBytes = size_t(8) << 20;

    // Decodes WAV or OGG bytes (libsndfile). None with `*error` on a file that is
    // not audio, is damaged, or is beyond the limits (8 channels, 1 to 192 kHz,
    // kMaxDecodedBytes of samples in the clip's format).
    static std::shared_ptr<const AudioClip> Decode(std::span<const uint8_t> bytes, std::string name,
                                                   AudioSampleFormat format, std::string* error);
    // "Sound/Coin": the assets' Sound/Coin.wav, else Sound/Coin.ogg, else the path
    // as given. Loaded once per path and format; none (logged) when missing or bad.
    static std::shared_ptr<const AudioClip> Load(std::string_view path,
                                                 AudioSampleFormat format = AudioSampleFormat::Int16);
    // A clip from samples made in code (interleaved floats in -1..1).
    static std::shared_ptr<const AudioClip> Create(std::string name, int channels, int frequency,
                                                   std::vector<float> samples);
    static void ClearCache();

private:
    std::string m_name;
    int m_channels = 0;
    int m_frequency = 0;
    int m_frames = 0;
    AudioSampleFormat m_format = AudioSampleFormat::Int16;
    std::vector<int16_t> m_int16;
    std::vector<float> m_float;
};

} // namespace engine
