/*
 * Runs SoundManager inside an Application with a RecordingAudioDevice in place of real output.
 * Tests start with Build, which stores the two sound switches and then makes the music and effect
 * sources and the manager. They then raise GameUIEvents or call the manager, and compare the state
 * of the sources, the records of the device and the strings in KeyValueStore. The store, the
 * preferences instance, the events and the installed device are shared by the whole process, so
 * the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/constant/PlayerPrefsKey.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "engine/app/Application.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/sound/SoundManager.hpp"

using namespace engine;
using namespace zib;
using EFFECT = SoundManager::EFFECT;

namespace {

std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds)
{
    // One channel at 8000 samples a second, so the sample count sets the length: 2.0 seconds gives
    // 16000 samples, each 0.1.
    return AudioClip::Create(name, 1, 8000, std::vector<float>(static_cast<size_t>(8000 * seconds), 0.1f));
}

AudioSource* AddSource(GameObject* go, const std::string& clip, bool loop)
{
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Tone(clip, 2.0f));
    s->SetLoop(loop);
    return s;
}

class SoundManagerTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the device can be installed here. The
    // store is emptied and the preferences instance dropped so that no switch set by an earlier
    // test is read in this one.
    SoundManagerTest()
    {
        KeyValueStore::ResetMainToMemory();
        PlayerPrefsManager::DestroyInstance();
        AudioDevice::Install(device);
    }
    // This body runs before the members are destroyed, so the shared events and the device are
    // released while the Application still exists.
    ~SoundManagerTest() override
    {
        GameUIEvents::ClearAll();
        AudioDevice::Install(nullptr);
        PlayerPrefsManager::DestroyInstance();
    }

    // The manager with its music and the Coin and Jump effect sources (listed in another order than the ids).
    SoundManager* Build(int bgmOn = 1, int effectOn = 1)
    {
        // Both switches are stored before the manager exists, so they are in place whenever it
        // first reads them. The parameters are int rather than bool so that a test can store
        // values such as 7 or -3.
        KeyValueStore::Main().SetString(PlayerPrefsKey::BGM_SOUND_ON, std::to_string(bgmOn));
        KeyValueStore::Main().SetString(PlayerPrefsKey::EFFECT_SOUND_ON, std::to_string(effectOn));
        // The scope stays open until the function returns, so the three fields of the manager, set
        // after AddComponent, are filled in while it is still open.
        BuildScope scope;
        GameObject* root = GameObject::Create("SoundManager");
        GameObject* lobby = GameObject::Create("BGM_Lobby", root->transform());
        GameObject* run = GameObject::Create("BGM_Run", root->transform());
        lobbySource = AddSource(lobby, "lobby", true);
        runSource = AddSource(run, "run", true);
        GameObject* jump = GameObject::Create("Jump", root->transform());
        GameObject* coin = GameObject::Create("Coin", root->transform());
        jumpSource = AddSource(jump, "jump", false);
        coinSource = AddSource(coin, "coin", false);
        auto* m = root->AddComponent<SoundManager>();
        m->i_objBGMLobby = lobby;
        m->i_objBGMRun = run;
        m->i_aobjEffectSound = {jump, coin};
        return m;
    }

    Application app;
    std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
    AudioSource* lobbySource = nullptr;
    AudioSource* runSource = nullptr;
    AudioSource* coinSource = nullptr;
    AudioSource* jumpSource = nullptr;
};

TEST_F(SoundManagerTest, MusicFollowsTheRunEventsAndTheSwitch)
{
    struct Case {
        int bgmOn;
        bool startRunning;
        bool finish;
        bool lobbyPlays, runPlays;
    };
    const Case cases[] = {
        {1, false, false, true, false}, // the lobby track at creation
        {1, true, false, false, true},  // the run start switches tracks
        {1, true, true, false, false},  // the finish stops the run track
        {0, false, false, false, false},
        {0, true, false, false, false}, // music off: the run start neither switches nor plays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bgm " << c.bgmOn << " start " << c.startRunning << " finish " << c.finish);
        SoundManager* m = Build(c.bgmOn);
        if (c.startRunning)
            GameUIEvents::OnStartRunning().Raise();
        if (c.finish)
            GameUIEvents::OnFinishRunning().Raise();
        EXPECT_EQ(lobbySource->isPlaying(), c.lobbyPlays);
        EXPECT_EQ(runSource->isPlaying(), c.runPlays);
        // With music off neither track plays, so the two checks above cannot tell which one is
        // current. This one shows that the run start left the lobby track selected.
        if (!c.bgmOn && c.startRunning) {
            EXPECT_EQ(m->currentBGMSource(), lobbySource);
        }
        // The next case builds another manager in the same Application, so this one is destroyed
        // and a frame is run first.
        Destroy(m->gameObject());
        app.Step();
    }
}

TEST_F(SoundManagerTest, SwitchingMusicOnPlaysTheCurrentTrackAndIsStored)
{
    SoundManager* m = Build(0);
    EXPECT_FALSE(lobbySource->isPlaying());
    m->SwitchBGM();
    EXPECT_TRUE(m->IsBGMSound());
    EXPECT_TRUE(lobbySource->isPlaying());
    EXPECT_EQ(KeyValueStore::Main().GetString(PlayerPrefsKey::BGM_SOUND_ON, ""), "1");
    m->SwitchBGM();
    EXPECT_FALSE(lobbySource->isPlaying());
    EXPECT_EQ(KeyValueStore::Main().GetString(PlayerPrefsKey::BGM_SOUND_ON, ""), "0");
}

TEST_F(SoundManagerTest, AStoredSwitchOutsideItsValuesReadsOffAndSwitchesBackToOne)
{
    // Neither value is 0 or 1. A flip computed as 1 - value would store -6 and 4, while the checks
    // below want "1" for both.
    SoundManager* m = Build(7, -3);
    EXPECT_FALSE(m->IsBGMSound());
    EXPECT_FALSE(m->IsEffectSound());
    EXPECT_FALSE(lobbySource->isPlaying());
    m->SwitchBGM();
    m->SwitchEffectSound();
    EXPECT_EQ(KeyValueStore::Main().GetString(PlayerPrefsKey::BGM_SOUND_ON, ""), "1");
    EXPECT_EQ(KeyValueStore::Main().GetString(PlayerPrefsKey::EFFECT_SOUND_ON, ""), "1");
    EXPECT_TRUE(lobbySource->isPlaying());
}

TEST_F(SoundManagerTest, ThePanelEventsRampTheCurrentTrackToHalfOnGameTime)
{
    SoundManager* m = Build();
    app.Step();
    GameUIEvents::Event_OnLobbyMainHide().Raise();
    app.StepSeconds(0.5);
    // The ramp goes from 1.0 to 0.5 in one second, so half a second gives 1.0 - 0.5 * 0.5 = 0.75.
    // The tolerance of 0.03 allows for about 0.06 seconds of frame timing.
    EXPECT_NEAR(lobbySource->volume(), 0.75f, 0.03f);
    // At time scale 0 game time stands, and so does the ramp.
    Time::SetTimeScale(0.0f);
    app.StepSeconds(1.0);
    EXPECT_NEAR(lobbySource->volume(), 0.75f, 0.03f);
    Time::SetTimeScale(1.0f);
    // With the earlier 0.5 this makes 1.1 seconds of game time, past the end of the ramp, so the
    // volume can be compared with its final value. An end time of 0 means that no ramp is running.
    app.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(lobbySource->volume(), 0.5f);
    EXPECT_EQ(m->bgmTransitionEndTime, 0.0f);

    // Shown again: the lobby music (still playing) and the same ramp, which drives whichever track is current.
    lobbySource->SetVolume(1.0f);
    GameUIEvents::Event_OnLobbyMainShow().Raise();
    GameUIEvents::OnStartRunning().Raise(); // the current track changes while the ramp runs
    app.StepSeconds(1.1);
    // The test never sets the volume of runSource, so 0.5 shows that the ramp begun on the lobby
    // track carried over to the new one.
    EXPECT_FLOAT_EQ(runSource->volume(), 0.5f);
}

TEST_F(SoundManagerTest, AGivenPitchStaysOnItsEffectAndUnknownIdsPlayNothing)
{
    SoundManager* m = Build();
    m->PlayEffect(EFFECT::Coin, 1.2f);
    m->PlayEffect(EFFECT::Coin);
    // The second call gives no pitch and must leave 1.2 in place instead of going back to a
    // default.
    EXPECT_FLOAT_EQ(coinSource->pitch(), 1.2f);
    // Play records are counted by clip name, "coin", while VoiceOf below takes the name of the
    // GameObject, "Coin".
    EXPECT_EQ(device->Count(AudioRecord::Kind::Play, "coin"), 2);
    const RecordingAudioDevice::Voice* v = device->VoiceOf("Coin");
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->pitch, 1.2f);

    // A pitch beyond what the device takes is kept on the source but clamped on its way out.
    m->PlayEffect(EFFECT::Coin, 50.0f);
    EXPECT_FLOAT_EQ(device->VoiceOf("Coin")->pitch, AudioDevice::kMaxPitch);

    const int before = static_cast<int>(device->Records().size());
    m->PlayEffect(EFFECT::Bus);                      // no source in this scene
    m->PlayEffect(static_cast<EFFECT>(99));          // not an effect at all
    m->PlayEffect(static_cast<EFFECT>(-1), 1.0f);
    // The total is compared rather than the Play count, so a record of another kind would fail the
    // test too.
    EXPECT_EQ(static_cast<int>(device->Records().size()), before);
    EXPECT_EQ(SoundManager::EffectName(static_cast<EFFECT>(31)), "");
    EXPECT_EQ(SoundManager::EffectName(EFFECT::Punch_End), "Punch_End");
    EXPECT_EQ(SoundManager::EffectClipPath(EFFECT::Get_Star), "Sound/Get_Star");
}

TEST_F(SoundManagerTest, TheAdMuteSilencesEffectsWithoutTouchingTheStoredSwitch)
{
    SoundManager* m = Build();
    m->SetAdMute(true);
    m->PlayEffect(EFFECT::Jump);
    EXPECT_EQ(device->Count(AudioRecord::Kind::Play, "jump"), 0);
    // The mute is kept apart from the switch: an effect needs the switch on and the mute off, and
    // IsEffectSound reports the switch alone.
    EXPECT_TRUE(m->IsEffectSound());
    EXPECT_EQ(KeyValueStore::Main().GetString(PlayerPrefsKey::EFFECT_SOUND_ON, ""), "1");
    m->SetAdMute(false);
    m->PlayEffect(EFFECT::Jump);
    EXPECT_EQ(device->Count(AudioRecord::Kind::Play, "jump"), 1);

    // The stored switch off: nothing plays, and the player's choice is what a new manager reads.
    m->SwitchEffectSound();
    m->PlayEffect(EFFECT::Jump);
    EXPECT_EQ(device->Count(AudioRecord::Kind::Play, "jump"), 1);
    EXPECT_EQ(KeyValueStore::Main().GetString(PlayerPrefsKey::EFFECT_SOUND_ON, ""), "0");
}

TEST_F(SoundManagerTest, CharacterVoicesFollowTheEffectSwitchButThePurrDoesNot)
{
    SoundManager* m = Build(1, 0);
    GameObject* voiceObject = GameObject::Create("Voice0");
    auto* voice = voiceObject->AddComponent<ZibCharacterSound>();
    voice->m_collision = {Tone("hit0", 0.2f), Tone("hit1", 0.2f)};
    voice->m_purr = Tone("purr", 1.0f);
    voice->m_purrEnd = Tone("purrEnd", 0.3f);
    m->characters = {voice};
    // Voices are looked up by their index in the list. With one entry, 0 finds it, and both 1 and
    // -1 give null.
    ASSERT_EQ(m->CharacterSound(0), voice);
    EXPECT_EQ(m->CharacterSound(1), nullptr);
    EXPECT_EQ(m->CharacterSound(-1), nullptr);

    voice->PlayCollision();
    EXPECT_EQ(device->Count(AudioRecord::Kind::OneShot), 0);
    voice->PlayPurring();
    EXPECT_TRUE(voice->audioSource()->isPlaying());
    // Ending the purr does two things: it stops the purr on the source and plays the end clip as a
    // one-shot, even with effects switched off.
    voice->PlayPurrEnd();
    EXPECT_FALSE(voice->audioSource()->isPlaying());
    EXPECT_EQ(device->Count(AudioRecord::Kind::OneShot, "purrEnd"), 1);

    m->SwitchEffectSound();
    voice->PlayCollision();
    // Either of the two clips may be picked, so only the sum is fixed: 1 + 0 or 0 + 1.
    EXPECT_EQ(device->Count(AudioRecord::Kind::OneShot, "hit0") + device->Count(AudioRecord::Kind::OneShot, "hit1"), 1);
    voice->PlayJump(); // an empty set plays nothing
}

TEST_F(SoundManagerTest, ASoundPlayerPlaysOnEveryEnableAndADestroyedManagerIsGone)
{
    SoundManager* m = Build();
    GameObject* go = GameObject::Create("Sparkle");
    // The object is inactive while the player is added, so m_sound is already set at the first
    // enable. The two later activations then account for the two plays.
    go->SetActive(false);
    auto* player = go->AddComponent<SoundPlayer>();
    player->m_sound = EFFECT::Jump;
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(device->Count(AudioRecord::Kind::Play, "jump"), 2);

    Destroy(m->gameObject());
    // The instance must be null straight after Destroy, before another frame has run.
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    go->SetActive(false);
    go->SetActive(true); // no manager: nothing, no crash
    // Raised with the manager gone, this would reach any handler it had left behind.
    GameUIEvents::OnStartRunning().Raise();
    app.Step();
}

} // namespace
