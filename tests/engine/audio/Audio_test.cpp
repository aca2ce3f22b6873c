/*
 * Tests sound decoding, clip loading and playback against a device that records what it is asked
 * to do. The decoding tests build their input in memory, either byte by byte as WAV or through
 * libsndfile for Vorbis and FLAC, and hand it to AudioClip::Decode. The playback tests share a
 * fixture that runs the application at eight frames a second, so time passes only when a test
 * steps it and a clip of half a second lasts four steps. What the source did is then read back
 * from the device's records, its live voices and the captured log.
 */
#include <gtest/gtest.h>

#include "support/UpdateHook.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sndfile.h>

#include "engine/app/Application.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Time.hpp"

using namespace engine;
using Kind = AudioRecord::Kind;

namespace {

// RIFF numbers are little-endian, so the low byte goes first whatever the host's own order: 8000
// (0x1F40) becomes 40 1F 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Copies exactly four bytes and no terminator, so the tag must have at least four characters; "fmt
// " needs its trailing space.
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A RIFF/WAVE file: 16-bit PCM (format 1) or 32-bit float (format 3),
// interleaved samples in -1..1.
std::vector<uint8_t> Wav(int channels, int rate, bool asFloat, const std::vector<float>& samples)
{
    const uint16_t bits = asFloat ? 32 : 16;
    // The size counts single samples over all channels, not frames: 1600 samples of 16 bits give
    // 3200 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * bits / 8;
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field. The 36 is the WAVE tag (4), the whole
    // fmt chunk (8 + 16) and the data chunk's header (8).
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, asFloat ? 3 : 1);
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 22050 Hz stereo in 16 bits gives 88200 and 4. Both
    // must agree with the channel count and sample width written around them.
    Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(b, static_cast<uint16_t>(channels * bits / 8));
    Put16(b, bits);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (float s : samples) {
        if (asFloat) {
            uint32_t u;
            // Copies the float's bit pattern; a cast would convert the value to an integer
            // instead.
            std::memcpy(&u, &s, 4);
            Put32(b, u);
        } else {
            // Scaling by 32767 keeps 1.0 inside int16_t, where 32768 would overflow. The cast to
            // unsigned keeps the two's complement bits for negative samples.
            Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
        }
    }
    return b;
}

// A sawtooth of 16 steps from -0.5 to 0.4375, far from clipping. The index runs over interleaved
// samples, so neighbouring channels get different values and a swap of channels would show.
std::vector<float> Ramp(size_t n)
{
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = (static_cast<float>(i % 16) - 8.0f) / 16.0f;
    return v;
}

// At eight frames a second a step is 0.125 s, which a float holds exactly, so sums of steps can be
// compared without drift.
AppOptions EightFps()
{
    AppOptions o;
    o.fps = 8;
    return o;
}

// A fresh recording device per test and a source on "Coin".
class AudioTest : public ::testing::Test {
protected:
    AudioTest() : app(EightFps())
    {
        // The device in place before is kept, so the destructor can put it back and later tests
        // don't record into this one.
        previous = AudioDevice::Install(device);
        // 4000 mono samples at 8000 Hz last 0.5 s.
        halfSecond = AudioClip::Create("Beep", 1, 8000, std::vector<float>(4000, 0.25f));
        source = GameObject::Create("Coin")->AddComponent<AudioSource>();
        source->SetClip(halfSecond);
    }
    ~AudioTest() override { AudioDevice::Install(previous); }
    // Frames until the source stops, in seconds; -1 if it plays on.
    float SecondsUntilStopped(int limit = 100)
    {
        // Steps before it looks, so the result is the end of the first frame on which the source
        // is found stopped, rounded up to a multiple of 0.125. The count is in frames and takes no
        // notice of the time scale.
        for (int i = 1; i <= limit; ++i) {
            app.Step();
            if (!source->isPlaying())
                return static_cast<float>(i) * 0.125f;
        }
        return -1.0f;
    }

    // Declared first, so it exists before the device is installed and is destroyed after the other
    // members.
    Application app;
    std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
    std::shared_ptr<AudioDevice> previous;
    std::shared_ptr<const AudioClip> halfSecond;
    AudioSource* source = nullptr;
};

} // namespace

TEST(AudioClipDecode, WavFilesOfEachLayoutDecodeToTheirSamples)
{
    struct Case {
        const char* label;
        int channels;
        int rate;
        bool asFloat;
        AudioSampleFormat format;
    };
    // The cases cross 16-bit and float files with 16-bit and float output, so both the direct and
    // the converting paths are run, in mono and in stereo.
    const Case cases[] = {
        {"pcm16 mono to int16", 1, 8000, false, AudioSampleFormat::Int16},
        {"pcm16 stereo to float", 2, 22050, false, AudioSampleFormat::Float},
        {"float mono to int16", 1, 44100, true, AudioSampleFormat::Int16},
        {"float stereo to float", 2, 48000, true, AudioSampleFormat::Float},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const size_t frames = 800;
        std::vector<float> samples = Ramp(frames * static_cast<size_t>(c.channels));
        std::vector<uint8_t> bytes = Wav(c.channels, c.rate, c.asFloat, samples);
        std::string error;
        auto clip = AudioClip::Decode(bytes, "Ramp", c.format, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name(), "Ramp");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->samples(), static_cast<int>(frames));
        // The length comes from frames, not samples: 800 frames at 8000 Hz are 0.1 s, however many
        // channels there are.
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(frames) / static_cast<float>(c.rate));
        for (size_t i : {size_t(0), size_t(5), samples.size() - 1}) {
            // Reads just the array that matches the requested format, bringing 16-bit values back
            // to -1..1.
            float got = c.format == AudioSampleFormat::Float ? clip->floatData()[i]
                                                             : static_cast<float>(clip->int16Data()[i]) / 32768.0f;
            // The tolerance covers rounding to 16 bits and the difference between writing with
            // 32767 and reading with 32768.
            EXPECT_NEAR(got, samples[i], 1.0f / 1000.0f) << "sample " << i;
        }
    }
}

TEST(AudioClipDecode, DamagedFilesFailWithAReason)
{
    std::vector<uint8_t> good = Wav(1, 8000, false, Ramp(64));
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* fragment;
    };
    std::vector<uint8_t> garbage(200, 0x5a);
    // Twenty bytes end just after the fmt chunk's size field, so the cut falls before the format
    // itself.
    std::vector<uint8_t> header(good.begin(), good.begin() + 20);
    // A well-formed header whose data chunk has length zero, which must be told apart from a file
    // that can't be read.
    std::vector<uint8_t> noFrames = Wav(1, 8000, false, {});
    std::vector<uint8_t> tooManyChannels = Wav(1, 8000, false, Ramp(64));
    // The low byte of the 16-bit field at offset 22; the high byte is already 0, so the count
    // reads as 40.
    tooManyChannels[22] = 40; // channel count
    std::vector<uint8_t> slowRate = Wav(1, 8000, false, Ramp(64));
    // The rate starts at offset 24. Since 8000 fills two bytes, both are replaced to make it read
    // as 10.
    slowRate[24] = 10; // 10 Hz
    slowRate[25] = 0;
    const Case cases[] = {
        {"empty", {}, "is empty"},
        {"garbage", garbage, "is not a sound file"},
        {"header only", header, "is not a sound file"},
        {"no samples", noFrames, "holds no samples"},
        {"40 channels", tooManyChannels, "has 40 channels"},
        {"10 Hz", slowRate, "rate of 10 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_EQ(AudioClip::Decode(c.bytes, "Bad", AudioSampleFormat::Int16, &error), nullptr);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the clip's name.
        EXPECT_EQ(error.rfind("Bad: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

namespace {

// A sound file in `format` written by libsndfile into memory (none when this libsndfile cannot write it):
// `frames` frames of `channels`, made block by block by `sample(frame)`.
template <class Sample>
std::optional<std::vector<uint8_t>> Encode(int format, int channels, int rate, sf_count_t frames, Sample sample)
{
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    // Asks libsndfile before opening, so a build without the codec gives an empty result that
    // callers can turn into a skip.
    if (!sf_format_check(&info))
        return std::nullopt;
    // An in-memory file: the callbacks below get it as their user pointer and share its one read
    // and write position. It must outlive the open handle.
    struct Buffer {
        std::vector<uint8_t> bytes;
        sf_count_t pos = 0;
    } buf;
    // The callbacks stand in the order SF_VIRTUAL_IO declares them: length, seek, read, write,
    // tell.
    SF_VIRTUAL_IO io{
        [](void* u) { return static_cast<sf_count_t>(static_cast<Buffer*>(u)->bytes.size()); },
        [](sf_count_t off, int whence, void* u) {
            auto* b = static_cast<Buffer*>(u);
            sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? b->pos : static_cast<sf_count_t>(b->bytes.size());
            b->pos = base + off;
            return b->pos;
        },
        [](void* p, sf_count_t n, void* u) {
            auto* b = static_cast<Buffer*>(u);
            // A seek may leave the position past the end; clamping to zero makes such a read
            // return nothing instead of a negative count.
            sf_count_t avail = std::max<sf_count_t>(0, static_cast<sf_count_t>(b->bytes.size()) - b->pos);
            sf_count_t got = std::min(n, avail);
            std::memcpy(p, b->bytes.data() + b->pos, static_cast<size_t>(got));
            b->pos += got;
            return got;
        },
        [](const void* p, sf_count_t n, void* u) {
            auto* b = static_cast<Buffer*>(u);
            // Grows only when a write passes the end. A write after a seek back, as when a header
            // is completed, replaces bytes in place and keeps what follows.
            if (b->bytes.size() < static_cast<size_t>(b->pos + n))
                b->bytes.resize(static_cast<size_t>(b->pos + n));
            std::memcpy(b->bytes.data() + b->pos, p, static_cast<size_t>(n));
            b->pos += n;
            return n;
        },
        [](void* u) { return static_cast<Buffer*>(u)->pos; },
    };
    SNDFILE* out = sf_open_virtual(&io, SFM_WRITE, &info, &buf);
    if (!out)
        return std::nullopt;
    std::vector<float> block(static_cast<size_t>(4096 * channels));
    for (sf_count_t at = 0; at < frames; at += 4096) {
        // The last block may be short: 22050 frames make five blocks of 4096 and one of 1570.
        const sf_count_t n = std::min<sf_count_t>(4096, frames - at);
        for (sf_count_t i = 0; i < n * channels; ++i)
            block[static_cast<size_t>(i)] = sample(at + i / channels);
        sf_writef_float(out, block.data(), n);
    }
    // Closing writes out what the encoder still holds and completes the file, so it has to come
    // before the bytes are returned.
    sf_close(out);
    return buf.bytes;
}

} // namespace

// libsndfile writes Vorbis into memory; reading it back goes through the same path as a shipped .ogg.
TEST(AudioClipDecode, OggVorbisDecodes)
{
    auto bytes = Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 22050,
                        [](sf_count_t i) { return 0.5f * std::sin(static_cast<float>(i) * 0.05f); });
    if (!bytes)
        GTEST_SKIP() << "this libsndfile has no Vorbis";
    std::string error;
    auto clip = AudioClip::Decode(*bytes, "Tone", AudioSampleFormat::Float, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frequency(), 22050);
    // Vorbis is lossy, so the test checks the rate and an approximate length and doesn't compare
    // samples.
    EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
}

// The limit counted frames (ten minutes at 48 kHz), not what they decode to: a FLAC of a few hundred kilobytes
// saved under a clip's name took the game to 906 MB. Now what decoding makes is bounded, whatever the file
// claims or weighs, and the reason names the file.
TEST(AudioClipDecode, ASmallCompressedFileThatDecodesBigIsRefused)
{
    // Eight channels of silence for two minutes: a few kilobytes of FLAC, 88 MB of 16-bit samples.
    const int channels = 8, rate = 48000;
    const sf_count_t frames = sf_count_t(rate) * 120;
    auto flac = Encode(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, channels, rate, frames, [](sf_count_t) { return 0.0f; });
    if (!flac)
        GTEST_SKIP() << "this libsndfile has no FLAC";
    // Under 1 MiB on disk, the file is itself smaller than the decoding limit, so the refusal
    // below must come from the decoded size.
    ASSERT_LT(flac->size(), size_t(1) << 20) << "the fixture must be small on disk";
    // Float output takes twice the bytes of 16-bit output, yet both are held to the same limit in
    // bytes.
    for (AudioSampleFormat format : {AudioSampleFormat::Int16, AudioSampleFormat::Float}) {
        std::string error;
        EXPECT_EQ(AudioClip::Decode(*flac, "BGM_Run", format, &error), nullptr);
        EXPECT_EQ(error.rfind("BGM_Run: ", 0), 0u) << error;
        EXPECT_NE(error.find("limit of 8388608 bytes"), std::string::npos) << error;
    }
    // Vorbis keeps no trustworthy frame count in front: the bound holds while decoding.
    auto ogg = Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, sf_count_t(44100) * 100,
                      [](sf_count_t) { return 0.0f; });
    // A missing Vorbis encoder skips this part alone, so the FLAC check below still runs. The 100
    // s of stereo would decode to 17.6 MB in 16 bits.
    if (ogg) {
        std::string error;
        EXPECT_EQ(AudioClip::Decode(*ogg, "Crush", AudioSampleFormat::Int16, &error), nullptr);
        EXPECT_NE(error.find("limit of"), std::string::npos) << error;
    }
    // Inside the bound it decodes: 45 s of 44.1 kHz stereo in 16 bits is 7.9 MB.
    auto inside = Encode(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44100, sf_count_t(44100) * 45,
                         [](sf_count_t) { return 0.0f; });
    ASSERT_TRUE(inside);
    std::string error;
    auto clip = AudioClip::Decode(*inside, "BGM_Lobby", AudioSampleFormat::Int16, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_LE(clip->int16Data().size() * sizeof(int16_t), AudioClip::kMaxDecodedBytes);
}

TEST(AudioClipLoad, LoadsWavByPathInsideTheAssetsOnly)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / "zib_audio_assets";
    fs::create_directories(dir / "Sound");
    {
        std::vector<uint8_t> bytes = Wav(1, 8000, false, Ramp(8000));
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anything loads it.
        std::ofstream(dir / "Sound" / "Coin.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(dir / "Sound" / "Broken.wav") << "not a sound";
    }
    Paths::SetAssetsDir(dir);
    // Clips are cached, so the cache is emptied after the folder changes, and again at the end, to
    // keep clips from crossing between tests.
    AudioClip::ClearCache();
    auto coin = AudioClip::Load("Sound/Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name(), "Coin");
    EXPECT_FLOAT_EQ(coin->length(), 1.0f);
    // The same pointer comes back, which shows that the second load was served from the cache.
    EXPECT_EQ(AudioClip::Load("Sound/Coin"), coin);

    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sound/Missing"), nullptr);
    // This path leads back to a file that exists, so it is refused for leaving the assets folder
    // and not for being missing.
    EXPECT_EQ(AudioClip::Load("../zib_audio_assets/Sound/Coin"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sound/Broken"), nullptr);
    EXPECT_EQ(log.Count("\"Sound/Missing\" not found", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("not inside the assets folder", LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("\"Sound/Broken\"", LogLevel::Error), 1);
    AudioClip::ClearCache();
    Paths::SetAssetsDir({});
}

TEST_F(AudioTest, NonLoopingSourceStopsAfterLengthOverPitch)
{
    struct Case {
        float pitch;
        float seconds;
    };
    // 0.5 s of clip; 5 is above the device's limit of 3 and plays at 3.
    const Case cases[] = {{1.0f, 0.5f}, {2.0f, 0.25f}, {0.5f, 1.0f}, {5.0f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FLOAT_EQ(SecondsUntilStopped(), c.seconds);
        // The source keeps the pitch it was given, while the device's record shows the limited
        // one.
        EXPECT_FLOAT_EQ(source->pitch(), c.pitch);
        EXPECT_FLOAT_EQ(device->Records().back().pitch, std::min(c.pitch, 3.0f));
        EXPECT_EQ(device->Records().back().kind, Kind::End);
    }
    // A looping source plays on, also while the game is paused.
    source->SetPitch(1.0f);
    source->SetLoop(true);
    source->Play();
    Time::SetTimeScale(0.0f);
    // Forty steps are 5 s, ten times the clip's length, so -1 means that it kept looping.
    EXPECT_FLOAT_EQ(SecondsUntilStopped(40), -1.0f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, DeviceSeesPlaysOneShotsAndStopsWithClipVolumeAndPitch)
{
    auto ding = AudioClip::Create("Ding", 1, 8000, std::vector<float>(2000, 0.5f));
    source->SetVolume(0.8f);
    source->SetPitch(1.2f);
    source->Play();
    source->PlayOneShot(ding, 0.5f);
    source->PlayOneShot(ding);
    // A copy, so the records checked here stay as they are while the test goes on.
    std::vector<AudioRecord> r = device->Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, Kind::Play);
    EXPECT_EQ(r[0].clip, "Beep");
    EXPECT_EQ(r[0].source, "Coin");
    EXPECT_FLOAT_EQ(r[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(r[0].pitch, 1.2f);
    EXPECT_EQ(r[1].kind, Kind::OneShot);
    EXPECT_EQ(r[1].clip, "Ding");
    // A one-shot's scale multiplies the source's volume: 0.8 * 0.5 = 0.4. Without a scale it plays
    // at the source's 0.8.
    EXPECT_FLOAT_EQ(r[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(r[2].volume, 0.8f);
    EXPECT_EQ(source->oneShotCount(), 2);

    // The pitch stays on the source for the next play; a change reaches live voices.
    source->Stop();
    // One stop for the main voice and one for each of the two one-shots.
    EXPECT_EQ(device->Count(Kind::Stop), 3);
    EXPECT_EQ(source->oneShotCount(), 0);
    source->Play();
    EXPECT_FLOAT_EQ(device->Records().back().pitch, 1.2f);
    source->SetPitch(0.8f);
    source->SetMute(true);
    const auto* voice = device->VoiceOf("Coin");
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->pitch, 0.8f);
    EXPECT_FLOAT_EQ(voice->volume, 0.0f);
    // Playing again restarts: the old voice is stopped first.
    source->Play();
    // The three earlier stops plus the voice that this Play replaced.
    EXPECT_EQ(device->Count(Kind::Stop), 4);
    EXPECT_EQ(device->liveVoiceCount(), 1u);
}

TEST_F(AudioTest, OneShotsEndOnTheirOwnAndDoNotMakeTheSourcePlaying)
{
    source->PlayOneShot(halfSecond);
    EXPECT_FALSE(source->isPlaying());
    // Three steps reach 0.375 s of the 0.5 s clip; the fourth completes it, and the device records
    // an End, not a Stop.
    app.Step(3);
    EXPECT_EQ(source->oneShotCount(), 1);
    app.Step(1);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_EQ(device->Count(Kind::End, "Beep"), 1);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySource)
{
    source->Play();
    AudioListener::SetPause(true);
    // Twenty steps are 2.5 s, well past the clip's end, so a source whose time still ran would
    // have stopped.
    app.Step(20);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(device->listenerPaused());
    AudioListener::SetPause(false);
    AudioListener::SetVolume(2.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    // The full half second is still to play, so the pause used up none of it.
    EXPECT_FLOAT_EQ(SecondsUntilStopped(), 0.5f);
}

TEST_F(AudioTest, ActivationPlaysOnAwakeAndDeactivationStops)
{
    GameObject* music = GameObject::Create("BGM");
    // Switched off before the source is added, so that clip, loop and play-on-awake are all set by
    // the time activation reads them.
    music->SetActive(false);
    auto* bgm = music->AddComponent<AudioSource>();
    bgm->SetClip(halfSecond);
    bgm->SetLoop(true);
    bgm->i_playOnAwake = true;
    music->SetActive(true);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(device->Count(Kind::Play, "Beep"), 1);
    music->SetActive(false);
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_EQ(device->Count(Kind::Stop, "Beep"), 1);

    LogCapture log;
    bgm->Play();
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_EQ(log.Count("while it is inactive or disabled", LogLevel::Warning), 1);
    source->SetClip(nullptr);
    source->Play();
    EXPECT_EQ(log.Count("Play without a clip", LogLevel::Warning), 1);
}

using Caller = testsupport::UpdateHook;

// A sound started from another component ends on the same frame whether that
// component updates before or after the source.
TEST_F(AudioTest, PlaybackTimeDoesNotDependOnUpdateOrder)
{
    Caller* early = GameObject::Create("Early")->AddComponent<Caller>();
    auto* first = GameObject::Create("First")->AddComponent<AudioSource>();
    auto* second = GameObject::Create("Second")->AddComponent<AudioSource>();
    Caller* late = GameObject::Create("Late")->AddComponent<Caller>();
    first->SetClip(halfSecond);
    second->SetClip(halfSecond);
    // Both hooks share this flag and the later one clears it, so each source is started once, in
    // the same frame.
    bool go = true;
    early->onUpdate = [&] {
        if (go)
            first->Play();
    };
    late->onUpdate = [&] {
        if (go)
            second->Play();
        go = false;
    };
    for (int i = 1; i <= 5; ++i) {
        app.Step();
        EXPECT_EQ(first->isPlaying(), second->isPlaying()) << "frame " << i;
    }
    // Equality alone would also hold if both were still playing after five steps; the clip needs
    // four.
    EXPECT_FALSE(first->isPlaying());
}

TEST_F(AudioTest, RecordsStayBoundedInALongRun)
{
    // No frame is stepped, so no one-shot ends by playing out, and the bound of 16 below has to
    // come from the source itself.
    for (size_t i = 0; i < RecordingAudioDevice::kMaxRecords + 10; ++i)
        source->PlayOneShot(halfSecond);
    EXPECT_EQ(device->Records().size(), RecordingAudioDevice::kMaxRecords);
    EXPECT_GT(device->droppedRecords(), 0u);
    EXPECT_LE(source->oneShotCount(), 16);
}
