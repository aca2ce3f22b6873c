/*
 * Makes voices audible by mapping each id to an OpenAL source and each clip to a buffer of 16-bit
 * samples. Play converts and uploads the clip if needed, takes a pooled or new source, sets it up
 * and starts it; Stop and Release return it to the pool. Pausing has three independent causes, the
 * game, a zero pitch and the listener, and Apply combines them into the one state OpenAL knows.
 * Calls for an id without a source are ignored, so a voice that got none needs no special handling
 * by the caller.
 */
#include "engine/audio/OpenAlAudioDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Process-wide, so repeated attempts to open a device log the failure once.
bool g_failureLogged = false;

// The two flags stay separate so that raising the pitch from 0 does not resume a voice the game
// has paused, and the reverse.
struct Voice {
    ALuint source = 0;
    bool paused = false;     // by the game
    bool held = false;       // pitch 0
};

// Buffers are looked up by the clip's address, which the allocator may reuse. The weak pointer
// tells whether the clip that was uploaded still exists, without keeping it alive.
struct ClipBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
};

} // namespace

struct OpenAlAudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<AudioVoice, Voice> voices;
    std::unordered_map<const AudioClip*, ClipBuffer> buffers;
    std::vector<ALuint> freeSources;
    std::vector<int16_t> scratch;
    bool listenerPaused = false;

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources
    // go first. Both need the current context, and the context must go before its device is
    // closed.
    ~Impl()
    {
        for (auto& [id, v] : voices) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
        for (ALuint s : freeSources)
            alDeleteSources(1, &s);
        for (auto& [clip, b] : buffers)
            alDeleteBuffers(1, &b.buffer);
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }

    // Returns the clip's buffer, uploading on first use or when the cached entry belongs to a clip
    // that has died. Later plays of a live clip reuse the upload.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip)
    {
        ClipBuffer& b = buffers[clip.get()];
        if (b.buffer && !b.clip.expired())
            return b.buffer;
        if (b.buffer)
            alDeleteBuffers(1, &b.buffer); // a new clip where a freed one lived
        b.clip = clip;
        alGenBuffers(1, &b.buffer);
        // OpenAL takes mono or stereo 16-bit; wider clips are mixed down to mono.
        const int channels = clip->channels();
        const size_t frames = static_cast<size_t>(clip->samples());
        // Mono or stereo Int16 samples already have the layout OpenAL wants and are uploaded as
        // they are; everything else goes through scratch.
        const bool direct = clip->format() == AudioSampleFormat::Int16 && (channels == 1 || channels == 2);
        ALenum format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        if (direct) {
            alBufferData(b.buffer, format, clip->int16Data().data(),
                         static_cast<ALsizei>(clip->int16Data().size() * sizeof(int16_t)), clip->frequency());
            return b.buffer;
        }
        const int outChannels = channels == 2 ? 2 : 1;
        format = outChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        scratch.assign(frames * static_cast<size_t>(outChannels), 0);
        for (size_t f = 0; f < frames; ++f)
            for (int oc = 0; oc < outChannels; ++oc) {
                // Stereo output takes one input channel per output channel, so the average covers
                // one sample and only the format changes. Otherwise all channels are averaged:
                // 0.8, 0.4, 0 and 0 give 0.3, stored as 9830. Averaging instead of summing keeps
                // loud channels from clipping together.
                float sum = 0.0f;
                const int from = outChannels == 2 ? oc : 0;
                const int to = outChannels == 2 ? oc + 1 : channels;
                for (int c = from; c < to; ++c) {
                    const size_t i = f * static_cast<size_t>(channels) + static_cast<size_t>(c);
                    sum += clip->format() == AudioSampleFormat::Int16
                               ? static_cast<float>(clip->int16Data()[i]) / 32768.0f
                               : clip->floatData()[i];
                }
                sum /= static_cast<float>(to - from);
                scratch[f * static_cast<size_t>(outChannels) + static_cast<size_t>(oc)] =
                    static_cast<int16_t>(std::clamp(sum, -1.0f, 1.0f) * 32767.0f);
            }
        // OpenAL copies the samples during this call, so scratch can be reused for the next clip.
        alBufferData(b.buffer, format, scratch.data(), static_cast<ALsizei>(scratch.size() * sizeof(int16_t)),
                     clip->frequency());
        return b.buffer;
    }

    ALuint TakeSource()
    {
        if (!freeSources.empty()) {
            ALuint s = freeSources.back();
            freeSources.pop_back();
            return s;
        }
        ALuint s = 0;
        // Clears any older error, so that the check below reports on alGenSources alone. The
        // result is 0 when no source can be made.
        alGetError();
        alGenSources(1, &s);
        return alGetError() == AL_NO_ERROR ? s : 0;
    }

    void End(AudioVoice id)
    {
        auto it = voices.find(id);
        if (it == voices.end())
            return;
        alSourceStop(it->second.source);
        // A pooled source must not keep its buffer attached, or deleting that buffer later would
        // fail.
        alSourcei(it->second.source, AL_BUFFER, 0);
        freeSources.push_back(it->second.source);
        voices.erase(it);
    }

    // Acts only on a source that is playing or paused. One that has reached its end is left alone,
    // because alSourcePlay would start it again from the beginning while the game still counts the
    // voice as live.
    void Apply(const Voice& v)
    {
        const bool silent = v.paused || v.held || listenerPaused;
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (silent && state == AL_PLAYING)
            alSourcePause(v.source);
        else if (!silent && state == AL_PAUSED)
            alSourcePlay(v.source);
    }
};

OpenAlAudioDevice::OpenAlAudioDevice() : m(std::make_unique<Impl>()) {}
OpenAlAudioDevice::~OpenAlAudioDevice() = default;

std::shared_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open()
{
    std::shared_ptr<OpenAlAudioDevice> d(new OpenAlAudioDevice());
    d->m->device = alcOpenDevice(nullptr);
    if (d->m->device)
        d->m->context = alcCreateContext(d->m->device, nullptr);
    // A failed alcOpenDevice leaves the context null, so this test covers all three steps.
    // Returning drops d, whose Impl destructor closes whatever was opened.
    if (!d->m->context || !alcMakeContextCurrent(d->m->context)) {
        if (!g_failureLogged) {
            g_failureLogged = true;
            Log::Warning("audio: no sound device could be opened; the game goes on silent");
        }
        return nullptr;
    }
    return d;
}

int OpenAlAudioDevice::liveVoices() const { return static_cast<int>(m->voices.size()); }

bool OpenAlAudioDevice::IsSounding(AudioVoice voice) const
{
    auto it = m->voices.find(voice);
    if (it == m->voices.end())
        return false;
    // Holding a source is not enough: OpenAL may have reached the end of the sound before the game
    // releases the voice.
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlAudioDevice::Play(const AudioPlayRequest& r)
{
    if (!r.clip || r.clip->samples() <= 0)
        return;
    // Frees a source already held under this id, since the emplace below would not replace an
    // existing entry.
    m->End(r.voice);
    const ALuint source = m->TakeSource();
    if (!source)
        return; // out of mixer voices: this one stays silent
    Voice v;
    v.source = source;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(m->BufferFor(r.clip)));
    alSourcei(source, AL_LOOPING, r.loop ? AL_TRUE : AL_FALSE);
    // Placed exactly at the listener, so distance and direction do not affect the sound.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_GAIN, std::clamp(r.volume, 0.0f, 1.0f));
    // The negated test also catches NaN. A held voice gets pitch 1 as a valid setting, which also
    // replaces the pitch a pooled source had before.
    v.held = !(r.pitch > 0.0f);
    alSourcef(source, AL_PITCH, v.held ? 1.0f : std::min(r.pitch, kMaxPitch));
    // Started before Apply even when it must be silent: Apply pauses only a playing source, and
    // only a paused one can be resumed later.
    alSourcePlay(source);
    m->Apply(v);
    m->voices.emplace(r.voice, v);
}

void OpenAlAudioDevice::Stop(AudioVoice voice) { m->End(voice); }
void OpenAlAudioDevice::Release(AudioVoice voice) { m->End(voice); }

void OpenAlAudioDevice::SetPaused(AudioVoice voice, bool paused)
{
    auto it = m->voices.find(voice);
    if (it == m->voices.end())
        return;
    it->second.paused = paused;
    m->Apply(it->second);
}

void OpenAlAudioDevice::SetVolume(AudioVoice voice, float volume)
{
    auto it = m->voices.find(voice);
    if (it != m->voices.end())
        alSourcef(it->second.source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudioDevice::SetPitch(AudioVoice voice, float pitch)
{
    auto it = m->voices.find(voice);
    if (it == m->voices.end())
        return;
    it->second.held = !(pitch > 0.0f);
    // While held, the source keeps its last valid pitch and its position, and goes on from there
    // once a positive pitch arrives.
    if (!it->second.held)
        alSourcef(it->second.source, AL_PITCH, std::min(pitch, kMaxPitch));
    m->Apply(it->second);
}

void OpenAlAudioDevice::ApplyListener()
{
    alListenerf(AL_GAIN, std::clamp(listenerVolume(), 0.0f, 1.0f));
    // Must be copied before the loop, because Apply reads this flag for each voice.
    m->listenerPaused = listenerPaused();
    for (auto& [id, v] : m->voices)
        m->Apply(v);
}

} // namespace engine
