/*
 * Turns play, pause and setting calls into messages for the current device, while its own clock
 * decides when a sound is over. A voice id taken at the start of a sound ties the two together:
 * setters resend values under that id, and EndVoice closes it as either stopped or played out.
 * Update moves the clip and the one-shots on by the same step and releases those that have run
 * out. No playback position is read back from the device.
 */
#include "engine/audio/AudioSource.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {

// Enough for any burst of overlapping sounds on one source; beyond it the
// oldest one-shot is cut, as a mixer with a fixed voice count would.
constexpr size_t kMaxOneShots = 16;

} // namespace

// Voice ids, clock and one-shots keep their defaults. If they were copied, two sources would own
// one voice, and destroying the copy would stop the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      i_playOnAwake(other.i_playOnAwake),
      m_clip(other.m_clip),
      m_loop(other.m_loop),
      m_mute(other.m_mute),
      m_volume(other.m_volume),
      m_pitch(other.m_pitch)
{
}

AudioSource::~AudioSource()
{
    // A source destroyed mid-sound (its scene unloaded) silences what it started.
    if (m_playing)
        AudioDevice::Current().Stop(m_voice);
    for (const OneShot& s : m_oneShots)
        AudioDevice::Current().Stop(s.voice);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    // Setting the same clip again neither stops nor rewinds it.
    if (clip == m_clip)
        return;
    if (m_playing)
        EndVoice(m_voice, true);
    m_playing = false;
    m_paused = false;
    m_time = 0.0f;
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    if (!std::isfinite(volume))
        return;
    m_volume = Mathf::Clamp01(volume);
    AudioDevice& device = AudioDevice::Current();
    if (m_playing)
        device.SetVolume(m_voice, DeviceVolume(1.0f));
    // The scale is stored per one-shot so that a later volume change keeps it: volume 0.5 with
    // scale 0.4 sends 0.2.
    for (const OneShot& s : m_oneShots)
        device.SetVolume(s.voice, DeviceVolume(s.scale));
}

void AudioSource::SetPitch(float pitch)
{
    // The raw value is stored and clamped again at each use, so pitch() can return 5 while the
    // device and the clock both work with 3.
    m_pitch = pitch;
    AudioDevice& device = AudioDevice::Current();
    float effective = AudioDevice::EffectivePitch(pitch);
    if (m_playing)
        device.SetPitch(m_voice, effective);
    for (const OneShot& s : m_oneShots)
        device.SetPitch(s.voice, effective);
}

void AudioSource::SetMute(bool mute)
{
    if (mute == m_mute)
        return;
    m_mute = mute;
    // Resends the unchanged volume, which makes DeviceVolume recompute the level of each live
    // voice with the new mute flag.
    SetVolume(m_volume);
}

bool AudioSource::CanPlay(const char* call) const
{
    if (gameObject() && gameObject()->activeInHierarchy() && enabled())
        return true;
    Log::Warning("AudioSource on '", name(), "': ", call, " while it is inactive or disabled");
    return false;
}

void AudioSource::EndVoice(AudioVoice voice, bool stopped)
{
    AudioDevice& device = AudioDevice::Current();
    if (stopped)
        device.Stop(voice);
    else
        device.Release(voice);
}

void AudioSource::Play()
{
    if (!CanPlay("Play"))
        return;
    if (!m_clip) {
        Log::Warning("AudioSource on '", name(), "': Play without a clip");
        return;
    }
    if (m_playing)
        EndVoice(m_voice, true);
    // A restart gets a fresh id, so the device and its records see it as a separate voice from the
    // one just stopped.
    m_voice = AudioDevice::NewVoice();
    m_playing = true;
    m_paused = false;
    m_time = 0.0f;
    m_startFrame = Time::frameCount();
    AudioPlayRequest r;
    r.voice = m_voice;
    r.clip = m_clip;
    r.source = name();
    r.volume = DeviceVolume(1.0f);
    r.pitch = AudioDevice::EffectivePitch(m_pitch);
    r.loop = m_loop;
    AudioDevice::Current().Play(r);
}

void AudioSource::Stop()
{
    if (m_playing)
        EndVoice(m_voice, true);
    m_playing = false;
    m_paused = false;
    m_time = 0.0f;
    for (const OneShot& s : m_oneShots)
        EndVoice(s.voice, true);
    m_oneShots.clear();
}

void AudioSource::Pause()
{
    if (!m_playing || m_paused)
        return;
    m_paused = true;
    AudioDevice& device = AudioDevice::Current();
    device.SetPaused(m_voice, true);
    for (const OneShot& s : m_oneShots)
        device.SetPaused(s.voice, true);
}

void AudioSource::UnPause()
{
    if (!m_paused)
        return;
    m_paused = false;
    AudioDevice& device = AudioDevice::Current();
    device.SetPaused(m_voice, false);
    for (const OneShot& s : m_oneShots)
        device.SetPaused(s.voice, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    if (!CanPlay("PlayOneShot"))
        return;
    if (!clip) {
        Log::Warning("AudioSource on '", name(), "': PlayOneShot without a clip");
        return;
    }
    if (!std::isfinite(volumeScale) || volumeScale < 0.0f)
        volumeScale = 0.0f;
    // New one-shots go to the back, so the front is the oldest. The 17th overlapping sound ends
    // the first, keeping the list at 16.
    if (m_oneShots.size() >= kMaxOneShots) {
        EndVoice(m_oneShots.front().voice, true);
        m_oneShots.erase(m_oneShots.begin());
    }
    OneShot s;
    s.voice = AudioDevice::NewVoice();
    s.remaining = clip->length();
    s.scale = volumeScale;
    s.startFrame = Time::frameCount();
    m_oneShots.push_back(s);
    AudioPlayRequest r;
    r.voice = s.voice;
    r.clip = std::move(clip);
    r.source = name();
    r.volume = DeviceVolume(volumeScale);
    r.pitch = AudioDevice::EffectivePitch(m_pitch);
    r.oneShot = true;
    AudioDevice::Current().Play(r);
}

void AudioSource::OnEnable()
{
    // The clip is tested here because Play would log a warning for a source that simply has none.
    if (i_playOnAwake && m_clip)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update()
{
    if (AudioDevice::Current().listenerPaused() || m_paused)
        return;
    // The step is in seconds of clip time: a 0.1 s frame at pitch 2 advances 0.2 s. A one-shot
    // with 0.5 s left then goes 0.3, 0.1, -0.1 and ends on the third step.
    float advance = Time::unscaledDeltaTime() * AudioDevice::EffectivePitch(m_pitch);
    // Written as a negation so that NaN also returns. At pitch 0 or below the step is 0, so
    // nothing advances or ends.
    if (!(advance > 0.0f))
        return;
    const uint64_t frame = Time::frameCount();
    if (m_playing && m_clip && m_startFrame != frame) {
        m_time += advance;
        float length = m_clip->length();
        if (m_loop) {
            // The overshoot carries into the next round: at length 2, a time of 2.4 becomes 0.4.
            // The length test keeps fmod from dividing by zero, which would turn the time into
            // NaN.
            if (length > 0.0f && m_time >= length)
                m_time = std::fmod(m_time, length);
        } else if (m_time >= length) {
            m_playing = false;
            m_time = 0.0f;
            EndVoice(m_voice, false);
        }
    }
    // Survivors are moved down over the finished entries in one pass. Their order is kept, which
    // PlayOneShot relies on to find the oldest at the front.
    size_t keep = 0;
    for (size_t i = 0; i < m_oneShots.size(); ++i) {
        OneShot s = m_oneShots[i];
        if (s.startFrame != frame)
            s.remaining -= advance;
        if (s.remaining <= 0.0f) {
            EndVoice(s.voice, false);
            continue;
        }
        m_oneShots[keep++] = s;
    }
    m_oneShots.resize(keep);
}

} // namespace engine
