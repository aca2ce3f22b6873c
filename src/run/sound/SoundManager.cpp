/*
 * Plays the background music, the shared effects and the characters' own sounds. SoundManager
 * collects its audio sources in Awake and then follows the hub's events to switch between lobby
 * and run music, with m_bgmCurrentAudioSource as the one track that playing, stopping, volume and
 * pitch act on. Volume changes are only recorded by ChangeBGMVolume and carried out by Update
 * frame by frame. Characters play through their own source but ask the manager whether effects are
 * on, and SoundPlayer triggers one effect whenever it is enabled.
 */
#include "run/sound/SoundManager.hpp"

#include <string>

#include "data/constant/PlayerPrefsKey.hpp"
#include "data/prefs/PlayerPrefsInteger.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "run/manager/GameUIHub.hpp"

namespace zib {

namespace {

// Indexed by the EFFECT value, so the order must match the enum. Each name is also the scene
// object's name and the clip's file name; renaming an entry means renaming all three.
constexpr std::array<std::string_view, SoundManager::kEffectCount> kEffectNames = {
    "Coin", "BoxCrush", "Train", "LaneChange", "Button", "Start", "BoxOpen", "ScoreCounting", "Tada", "Jump",
    "Roll", "Sidestep", "Slam", "Tag", "Collision", "ItemGet", "ShoesRun", "ShoesJump", "Bike", "BikeRoll",
    "BikeJump", "BikeSidestep", "BikeSlam", "Crush", "Revival", "Bus", "Squash", "Get_Star", "Get_Box",
    "Rush_Box", "Punch_End",
};

engine::AudioSource* SourceOn(const engine::Ref<engine::GameObject>& object)
{
    return object ? object->GetComponent<engine::AudioSource>() : nullptr;
}

} // namespace

std::string_view SoundManager::EffectName(EFFECT id)
{
    // A value outside the table gives an empty name instead of reading past the array.
    const auto index = static_cast<int32_t>(id);
    return index >= 0 && index < kEffectCount ? kEffectNames[static_cast<size_t>(index)] : std::string_view{};
}

std::string SoundManager::EffectClipPath(EFFECT id)
{
    return "Sound/" + std::string(EffectName(id));
}

// A copy is a scene value holder only; what it found at Awake it finds again.
SoundManager::SoundManager(const SoundManager& other)
    : engine::Component(other),
      i_objBGMLobby(other.i_objBGMLobby),
      i_objBGMRun(other.i_objBGMRun),
      i_aobjEffectSound(other.i_aobjEffectSound),
      characters(other.characters)
{
}

void SoundManager::Awake()
{
    m_bgmLobbyAudioSource = SourceOn(i_objBGMLobby);
    m_bgmRunAudioSource = SourceOn(i_objBGMRun);
    // Lobby music is the current track from the start, so the StartBGM at the end of Awake has
    // something to play.
    m_bgmCurrentAudioSource = m_bgmLobbyAudioSource;
    // Effect sources are found by their object's name, so the scene may list them in any order.
    for (const auto& object : i_aobjEffectSound) {
        if (!object)
            continue;
        // The first object with a matching name and an audio source takes the slot; later
        // duplicates are ignored, and so are names that are not in the table.
        for (int i = 0; i < kEffectCount; ++i)
            if (object->name() == kEffectNames[static_cast<size_t>(i)] && !m_effectSources[static_cast<size_t>(i)])
                m_effectSources[static_cast<size_t>(i)] = object->GetComponent<engine::AudioSource>();
    }
    ClaimInstance(this);

    Listen(GameUIEvents::Event_OnLobbyMainHide(), [this] { ChangeBGMVolume(1.0f, 0.5f); });
    // The track is chosen before the ramp is set up, because ChangeBGMVolume takes its starting
    // volume from the current source.
    Listen(GameUIEvents::Event_OnLobbyMainShow(), [this] {
        PlayBGMLOBBY();
        ChangeBGMVolume(1.0f, 0.5f);
    });
    Listen(GameUIEvents::OnStartRunning(), [this] { PlayBGMRUN(); });
    Listen(GameUIEvents::OnResumeRunning(), [this] { PlayBGMRUN(); });
    Listen(GameUIEvents::OnFinishRunning(), [this] { StopBGM(); });

    // IsBGMSound answers false until its setting exists, so the decision to start the music has to
    // come after this.
    m_ppnIsBGMSound = PlayerPrefsInteger::Create(PlayerPrefsKey::BGM_SOUND_ON, 1);
    m_ppnIsEffectSound = PlayerPrefsInteger::Create(PlayerPrefsKey::EFFECT_SOUND_ON, 1);

    if (IsBGMSound())
        StartBGM();
    else
        StopBGM();
}

void SoundManager::OnDestroy()
{
    // The listeners capture `this`, so they must be gone before the object is.
    StopListening();
    ReleaseInstance(this);
}

bool SoundManager::IsBGMSound() const
{
    return m_ppnIsBGMSound && m_ppnIsBGMSound->Value() == 1;
}

bool SoundManager::IsEffectSound() const
{
    return m_ppnIsEffectSound && m_ppnIsEffectSound->Value() == 1;
}

void SoundManager::SwitchBGM()
{
    if (!m_ppnIsBGMSound)
        return;
    // The second IsBGMSound call below reads the value just written: going from 1 to 0 ends in
    // StopBGM.
    m_ppnIsBGMSound->SetValue(IsBGMSound() ? 0 : 1);
    if (IsBGMSound())
        StartBGM();
    else
        StopBGM();
}

void SoundManager::SwitchEffectSound()
{
    if (m_ppnIsEffectSound)
        m_ppnIsEffectSound->SetValue(IsEffectSound() ? 0 : 1);
}

void SoundManager::PlayBGMLOBBY()
{
    if (!IsBGMSound())
        return;
    engine::AudioSource* current = m_bgmCurrentAudioSource.get();
    engine::AudioSource* lobby = m_bgmLobbyAudioSource.get();
    // Stopping the other track is what lets the next check pass and the lobby take over. If the
    // lobby is already playing, both checks fail and it plays on without starting over.
    if (current && current != lobby)
        current->Stop();
    if (!current || !current->isPlaying()) {
        m_bgmCurrentAudioSource = lobby;
        if (lobby)
            lobby->Play();
    }
}

void SoundManager::PlayBGMRUN()
{
    if (!IsBGMSound())
        return;
    engine::AudioSource* current = m_bgmCurrentAudioSource.get();
    engine::AudioSource* run = m_bgmRunAudioSource.get();
    // Same switch as in PlayBGMLOBBY, towards the run track: a run track that is already playing,
    // as on a resume, is not restarted.
    if (current && current != run)
        current->Stop();
    if (!current || !current->isPlaying()) {
        m_bgmCurrentAudioSource = run;
        if (run)
            run->Play();
    }
}

void SoundManager::StartBGM()
{
    if (IsBGMSound() && m_bgmCurrentAudioSource)
        m_bgmCurrentAudioSource->Play();
}

void SoundManager::StopBGM()
{
    // Does not ask for the setting, since SwitchBGM calls this after turning it off. The current
    // track stays selected, so StartBGM later plays the same one.
    if (m_bgmCurrentAudioSource && m_bgmCurrentAudioSource->isPlaying())
        m_bgmCurrentAudioSource->Stop();
}

void SoundManager::ChangeBGMVolume(float duration, float target)
{
    // A call in the middle of a ramp starts from the volume reached so far, so the sound does not
    // jump.
    bgmStartVolume = m_bgmCurrentAudioSource ? m_bgmCurrentAudioSource->volume() : 0.0f;
    bgmEndVolume = target;
    bgmTransitionStartTime = engine::Time::time();
    bgmTransitionEndTime = bgmTransitionStartTime + duration;
    if (duration <= 0.0f) {
        // Nothing to ramp over: the target at once (and no division by a zero span in the frame step).
        if (m_bgmCurrentAudioSource)
            m_bgmCurrentAudioSource->SetVolume(target);
        bgmTransitionEndTime = 0.0f;
    }
}

void SoundManager::ChangePitch(float v)
{
    if (m_bgmCurrentAudioSource)
        m_bgmCurrentAudioSource->SetPitch(v);
}

engine::AudioSource* SoundManager::EffectSource(EFFECT id) const
{
    const auto index = static_cast<int32_t>(id);
    // Null for an id out of range, and also for an effect whose object the scene did not supply;
    // the play and stop methods then do nothing.
    if (index < 0 || index >= kEffectCount)
        return nullptr;
    return m_effectSources[static_cast<size_t>(index)].get();
}

void SoundManager::PlayEffect(EFFECT id)
{
    if (!EffectsAudible())
        return;
    if (engine::AudioSource* source = EffectSource(id))
        source->Play();
}

void SoundManager::PlayEffect(EFFECT id, float pitch)
{
    if (!EffectsAudible())
        return;
    if (engine::AudioSource* source = EffectSource(id)) {
        // Kept as given; the audio device clamps what it plays to the range it takes.
        source->SetPitch(pitch);
        source->Play();
    }
}

void SoundManager::StopEffect(EFFECT id)
{
    if (!IsEffectSound())
        return;
    if (engine::AudioSource* source = EffectSource(id))
        source->Stop();
}

ZibCharacterSound* SoundManager::CharacterSound(int32_t characterId) const
{
    // Null for an id outside the list; a slot inside it can be empty as well, so callers have to
    // test the result.
    if (characterId < 0 || static_cast<size_t>(characterId) >= characters.size())
        return nullptr;
    return characters[static_cast<size_t>(characterId)].get();
}

void SoundManager::Update()
{
    // An end time of 0 means that no ramp is running.
    if (bgmTransitionEndTime == 0.0f)
        return;
    engine::AudioSource* current = m_bgmCurrentAudioSource.get();
    const float now = engine::Time::time();
    if (now < bgmTransitionEndTime) {
        const float span = bgmTransitionEndTime - bgmTransitionStartTime;
        // From volume 1.0 to 0.5 over one second starting at time 10, time 10.25 gives t = 0.25
        // and volume 0.875.
        const float t = span > 0.0f ? (now - bgmTransitionStartTime) / span : 1.0f;
        if (current)
            current->SetVolume(engine::Mathf::Lerp(bgmStartVolume, bgmEndVolume, t));
    } else {
        // Sets the exact target, since the last frame inside the ramp falls short of it. Clearing
        // the end time then leaves the volume free for others to set.
        if (current)
            current->SetVolume(bgmEndVolume);
        bgmTransitionEndTime = 0.0f;
    }
}

// Copies the clips but not m_audioSource: the copy finds or adds one on its own object in Awake.
ZibCharacterSound::ZibCharacterSound(const ZibCharacterSound& other)
    : engine::Component(other),
      m_legs(other.m_legs),
      m_head(other.m_head),
      m_belly(other.m_belly),
      m_knockDown(other.m_knockDown),
      m_collision(other.m_collision),
      m_jump(other.m_jump),
      m_purr(other.m_purr),
      m_purrEnd(other.m_purrEnd)
{
}

void ZibCharacterSound::Awake()
{
    m_audioSource = GetComponent<engine::AudioSource>();
    if (!m_audioSource)
        m_audioSource = gameObject()->AddComponent<engine::AudioSource>();
}

void ZibCharacterSound::Play(const Clip& clip)
{
    SoundManager* sound = SoundManager::Instance();
    // Before a SoundManager exists nothing is played, because the effect setting and the ad mute
    // are read from it.
    if (!clip || !m_audioSource || !sound || !sound->IsEffectSound() || sound->IsAdMuted())
        return;
    m_audioSource->PlayOneShot(clip);
}

void ZibCharacterSound::PlayRandom(const std::vector<Clip>& set)
{
    // An empty set has no valid index to draw. The draw below relies on Range leaving out its
    // upper bound: three clips give 0, 1 or 2.
    if (set.empty())
        return;
    Play(set[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(set.size())))]);
}

void ZibCharacterSound::PlayPurring()
{
    if (!m_audioSource || !m_purr)
        return;
    // Purring takes over the source's own clip and loops until PlayPurrEnd stops it.
    m_audioSource->SetClip(m_purr);
    m_audioSource->SetLoop(true);
    m_audioSource->Play();
}

void ZibCharacterSound::PlayPurrEnd()
{
    if (!m_audioSource)
        return;
    // The loop is ended first, so the closing clip is heard alone; without such a clip the purring
    // just stops.
    m_audioSource->Stop();
    m_audioSource->SetLoop(false);
    if (m_purrEnd)
        m_audioSource->PlayOneShot(m_purrEnd);
}

void SoundPlayer::OnEnable()
{
    // Stays silent when enabled before a SoundManager has claimed the instance.
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(m_sound);
}

} // namespace zib
