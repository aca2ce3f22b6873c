#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/OpenAlAudioDevice.hpp"

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> Tone(int channels, float seconds = 0.5f)
{
    const int rate = 22050;
    std::vector<float> samples(static_cast<size_t>(rate * seconds) * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(static_cast<float>(i / static_cast<size_t>(channels)) * 0.05f);
    return AudioClip::Create("Tone", channels, rate, std::move(samples));
}

// OpenAL Soft's null backend: a real device and mixer that output nowhere.
std::shared_ptr<OpenAlAudioDevice> NullDevice()
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    return OpenAlAudioDevice::Open();
}

AudioPlayRequest Request(AudioVoice voice, std::shared_ptr<const AudioClip> clip, float pitch = 1.0f)
{
    AudioPlayRequest r;
    r.voice = voice;
    r.clip = std::move(clip);
    r.source = "Test";
    r.pitch = pitch;
    r.loop = true;
    return r;
}

} // namespace

TEST(OpenAlDevice, VoicesPlayHoldAtPitchZeroPauseAndEnd)
{
    auto device = NullDevice();
    if (!device)
        GTEST_SKIP() << "OpenAL has no null backend here";
    const AudioVoice a = AudioDevice::NewVoice();
    const AudioVoice b = AudioDevice::NewVoice();
    device->Play(Request(a, Tone(1)));
    // Three channels are mixed down to mono for OpenAL.
    device->Play(Request(b, Tone(3)));
    EXPECT_EQ(device->liveVoices(), 2);
    EXPECT_TRUE(device->IsSounding(a));
    EXPECT_TRUE(device->IsSounding(b));

    // OpenAL refuses a pitch of 0: the voice is held instead, and goes on when it rises.
    device->SetPitch(a, 0.0f);
    EXPECT_FALSE(device->IsSounding(a));
    device->SetPitch(a, 2.5f);
    EXPECT_TRUE(device->IsSounding(a));

    // The game's pause and the listener's pause both hold it; it sounds only when neither does.
    device->SetPaused(a, true);
    device->SetListener(0.5f, true);
    device->SetPaused(a, false);
    EXPECT_FALSE(device->IsSounding(a));
    device->SetListener(0.5f, false);
    EXPECT_TRUE(device->IsSounding(a));

    device->Stop(a);
    device->Release(b);
    EXPECT_EQ(device->liveVoices(), 0);
    EXPECT_FALSE(device->IsSounding(a));
    // Playing a voice id again replaces what it played; unknown ids are ignored.
    device->Play(Request(a, Tone(2)));
    device->Play(Request(a, Tone(2)));
    EXPECT_EQ(device->liveVoices(), 1);
    device->SetVolume(AudioDevice::NewVoice(), 1.0f);
    device->Stop(AudioDevice::NewVoice());
}
