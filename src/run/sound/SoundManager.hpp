#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Singleton.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class PlayerPrefsInteger;
class ZibCharacterSound;

// The one player of music and sound effects: a lobby and a run music track, named one-shot effects, and the
// two stored switches that turn music and effects on or off.
class SoundManager : public engine::Component, public engine::SceneInstance<SoundManager> {
public:
    enum class EFFECT : int32_t {
        Coin = 0, BoxCrush, Train, LaneChange, Button, Start, BoxOpen, ScoreCounting, Tada, Jump, Roll,
        Sidestep, Slam, Tag, Collision, ItemGet, ShoesRun, ShoesJump, Bike, BikeRoll, BikeJump, BikeSidestep,
        BikeSlam, Crush, Revival, Bus, Squash, Get_Star, Get_Box, Rush_Box, Punch_End,
    };
    static constexpr int kEffectCount = 31;
    // "Coin", "BoxCrush", ...; empty for a value outside the enumeration.
    static std::string_view EffectName(EFFECT id);
    // The clip resource of an effect: "Sound/Coin".
    static std::string EffectClipPath(EFFECT id);

    SoundManager() = default;
    SoundManager(const SoundManager& other);

    // Scene values: the objects carrying the music sources, the effect sources (each object named after one
    // EFFECT), and one voice set per character id.
    engine::Ref<engine::GameObject> i_objBGMLobby;
    engine::Ref<engine::GameObject> i_objBGMRun;
    std::vector<engine::Ref<engine::GameObject>> i_aobjEffectSound;
    std::vector<engine::Ref<ZibCharacterSound>> characters;

    bool IsBGMSound() const;
    bool IsEffectSound() const;
    // Flips the stored music switch and plays or stops the current music.
    void SwitchBGM();
    // Flips the stored effect switch (the settings screen).
    void SwitchEffectSound();
    // Mutes effects for a while (an advertisement) without touching the stored switch; never stored, so a
    // process killed during the ad leaves the player's setting as it was.
    void SetAdMute(bool mute) { m_adMute = mute; }
    bool IsAdMuted() const { return m_adMute; }

    void PlayBGMLOBBY();
    void PlayBGMRUN();
    void StartBGM();
    void StopBGM();
    // Ramps the current music's volume to `target` over `duration` seconds of game time.
    void ChangeBGMVolume(float duration, float target);
    void ChangePitch(float v);
    // With effects on: plays the effect's source; a pitch given stays on that source for later plays.
    void PlayEffect(EFFECT id);
    void PlayEffect(EFFECT id, float pitch);
    void StopEffect(EFFECT id);

    engine::AudioSource* currentBGMSource() const { return m_bgmCurrentAudioSource.get(); }
    engine::AudioSource* bgmLobbySource() const { return m_bgmLobbyAudioSource.get(); }
    engine::AudioSource* bgmRunSource() const { return m_bgmRunAudioSource.get(); }
    // The source named after the effect; none when the scene has none.
    engine::AudioSource* EffectSource(EFFECT id) const;
    // The voice set of a character id; none outside the list.
    ZibCharacterSound* CharacterSound(int32_t characterId) const;

    // Ramp state (game time); end 0 = none.
    float bgmStartVolume = 0.0f;
    float bgmEndVolume = 0.0f;
    float bgmTransitionStartTime = 0.0f;
    float bgmTransitionEndTime = 0.0f;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool EffectsAudible() const { return IsEffectSound() && !m_adMute; }

    engine::Ref<engine::AudioSource> m_bgmLobbyAudioSource;
    engine::Ref<engine::AudioSource> m_bgmRunAudioSource;
    engine::Ref<engine::AudioSource> m_bgmCurrentAudioSource;
    std::array<engine::Ref<engine::AudioSource>, kEffectCount> m_effectSources;
    std::shared_ptr<PlayerPrefsInteger> m_ppnIsBGMSound;
    std::shared_ptr<PlayerPrefsInteger> m_ppnIsEffectSound;
    bool m_adMute = false;
};

// The voice clips of one character, played on its own source.
class ZibCharacterSound : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    ZibCharacterSound() = default;
    ZibCharacterSound(const ZibCharacterSound& other);

    std::vector<Clip> m_legs, m_head, m_belly, m_knockDown, m_collision, m_jump;
    Clip m_purr, m_purrEnd;

    // Once, on its source, when effects are on.
    void Play(const Clip& clip);
    void PlayCollision() { PlayRandom(m_collision); }
    void PlayJump() { PlayRandom(m_jump); }
    void PlayLegPoke() { PlayRandom(m_legs); }
    void PlayHeadPoke() { PlayRandom(m_head); }
    void PlayBellyPoke() { PlayRandom(m_belly); }
    void PlayKnockDown() { PlayRandom(m_knockDown); }
    // The purr loops and ends whatever the effect switch says.
    void PlayPurring();
    void PlayPurrEnd();

    engine::AudioSource* audioSource() const { return m_audioSource.get(); }

protected:
    void Awake() override;

private:
    void PlayRandom(const std::vector<Clip>& set);

    engine::Ref<engine::AudioSource> m_audioSource;
};

// Plays its effect each time its object is enabled.
class SoundPlayer : public engine::Component {
public:
    SoundManager::EFFECT m_sound = SoundManager::EFFECT::Coin;

protected:
    void OnEnable() override;
};

} // namespace zib
