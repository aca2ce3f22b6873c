/*
 * Stands in for a real mixer by keeping a list of live voices and a ring of events. Play adds a
 * voice, Stop and Release remove it, and these calls and pause changes write a record that copies
 * the voice's values at that moment. Names are interned once, so records and voices can hold plain
 * views into the set.
 */
#include "engine/audio/RecordingAudioDevice.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Time.hpp"

namespace engine {

// The caller's view may not outlive the call. Set nodes do not move when others are added, so a
// view into a stored string stays valid.
std::string_view RecordingAudioDevice::Intern(std::string_view name)
{
    auto it = m_names.find(name);
    if (it == m_names.end())
        it = m_names.emplace(name).first;
    return *it;
}

void RecordingAudioDevice::Add(AudioRecord::Kind kind, const Voice& v)
{
    AudioRecord r;
    r.kind = kind;
    r.voice = v.id;
    r.source = v.source;
    r.clip = v.clip;
    r.volume = v.volume;
    r.pitch = v.pitch;
    r.loop = v.loop;
    r.frame = Time::frameCount();
    // The ring first grows, then overwrites its oldest entry: record 4097 lands in slot 0, the
    // head moves to 1 and one record counts as dropped.
    if (m_ring.size() < kMaxRecords) {
        m_ring.push_back(r);
        return;
    }
    m_ring[m_head] = r;
    m_head = (m_head + 1) % kMaxRecords;
    ++m_dropped;
}

RecordingAudioDevice::Voice* RecordingAudioDevice::Find(AudioVoice voice)
{
    for (Voice& v : m_voices)
        if (v.id == voice)
            return &v;
    return nullptr;
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::FindVoice(AudioVoice voice) const
{
    for (const Voice& v : m_voices)
        if (v.id == voice)
            return &v;
    return nullptr;
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::VoiceOf(std::string_view source) const
{
    // Voices are stored in start order, so searching from the back finds the newest. Drop erases
    // in place to preserve that order.
    for (size_t i = m_voices.size(); i-- > 0;)
        if (m_voices[i].source == source)
            return &m_voices[i];
    return nullptr;
}

void RecordingAudioDevice::Drop(AudioVoice voice)
{
    for (size_t i = 0; i < m_voices.size(); ++i) {
        if (m_voices[i].id == voice) {
            m_voices.erase(m_voices.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void RecordingAudioDevice::Play(const AudioPlayRequest& request)
{
    Voice v;
    v.id = request.voice;
    v.source = Intern(request.source);
    v.clip = Intern(request.clip ? std::string_view(request.clip->name()) : std::string_view());
    v.volume = request.volume;
    v.pitch = request.pitch;
    v.loop = request.loop;
    v.oneShot = request.oneShot;
    Drop(request.voice);
    m_voices.push_back(v);
    Add(request.oneShot ? AudioRecord::Kind::OneShot : AudioRecord::Kind::Play, v);
}

void RecordingAudioDevice::Stop(AudioVoice voice)
{
    if (Voice* v = Find(voice)) {
        // Recorded before the drop, because v points into the vector that Drop erases from.
        Add(AudioRecord::Kind::Stop, *v);
        Drop(voice);
    }
}

void RecordingAudioDevice::Release(AudioVoice voice)
{
    if (Voice* v = Find(voice)) {
        Add(AudioRecord::Kind::End, *v);
        Drop(voice);
    }
}

void RecordingAudioDevice::SetPaused(AudioVoice voice, bool paused)
{
    Voice* v = Find(voice);
    // Repeating the current state writes no record, so Pause and Resume entries mark real changes.
    if (!v || v->paused == paused)
        return;
    v->paused = paused;
    Add(paused ? AudioRecord::Kind::Pause : AudioRecord::Kind::Resume, *v);
}

void RecordingAudioDevice::SetVolume(AudioVoice voice, float volume)
{
    // Writes no record of its own; the new volume shows in the voice's next one.
    if (Voice* v = Find(voice))
        v->volume = volume;
}

void RecordingAudioDevice::SetPitch(AudioVoice voice, float pitch)
{
    if (Voice* v = Find(voice))
        v->pitch = pitch;
}

std::vector<AudioRecord> RecordingAudioDevice::Records() const
{
    std::vector<AudioRecord> out;
    out.reserve(m_ring.size());
    // Until the ring is full the head is 0 and this is plain order. Afterwards the head is the
    // oldest entry: with head 1, the copy runs from slot 1 to the end and finishes with slot 0.
    for (size_t i = 0; i < m_ring.size(); ++i)
        out.push_back(m_ring[(m_head + i) % m_ring.size()]);
    return out;
}

int RecordingAudioDevice::Count(AudioRecord::Kind kind, std::string_view clip) const
{
    int n = 0;
    // Counts only what the ring still holds; overwritten records are not included.
    for (const AudioRecord& r : m_ring)
        if (r.kind == kind && (clip.empty() || r.clip == clip))
            ++n;
    return n;
}

void RecordingAudioDevice::ClearRecords()
{
    m_ring.clear();
    // An emptied ring fills from slot 0 again, so a leftover head would put Records() out of
    // order. Interned names stay, because live voices still refer to them.
    m_head = 0;
    m_dropped = 0;
}

} // namespace engine
