#pragma once

#include <memory>

#include "data/hooks/IRewardAdFront.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/ScreenFronts.hpp"

namespace engine {
class Transform;
}

namespace zib {

// The switch between the lobby and a run, and the one front of rewarded ads (the data layer's
// IRewardAdFront is this). In the first frame of "Main" it switches the popup canvas on and opens the lobby.
// It settles a run when the hub raises the run's end.
class UIManager final : public Component, public IRewardAdFront {
public:
    // Scene values.
    engine::Ref<GameObject> i_cvsPopup;
    // A cat model for the four scene-bound handlers below (none in this game's scenes).
    engine::Ref<engine::Transform> i_tfmZib;
    // The lobby and the run's screens (their components implement ILobbyUI and IGameUI).
    engine::Ref<Component> i_objLobbyUI;
    engine::Ref<Component> i_objGameUI;

    UIManager() = default;
    UIManager(const UIManager&) = delete;

    // The last one created.
    static UIManager* Instance() { return s_instance.get(); }
    // Raised whenever the lobby opens.
    static engine::Event<>& OnStartLobby();

    ILobbyUI* LobbyUI() const;
    IGameUI* GameUI() const;

    // Closes the run's screens and opens the lobby.
    void StartLobby();
    // A run: the run data opens, the lobby closes (not when the result screen starts the next run:
    // bRestart), the game canvas opens and the hub starts the run.
    void StartGame(bool bRestart);
    // The run's end: the settlement.
    void OnFinishRunning();
    // The busy indicator while the ad is asked for; offline the network notice and no callback; the music
    // stops for the ad when isSound is set. The callback runs before the indicator closes and the music
    // comes back.
    void ShowAdRewardVideo(ON_REWARD_AD_RESULT callBack, bool isSound) override;

    void D_HeyZib_StopAndLookAtMe();
    void D_HeyZib_ReadyToRun();
    void D_HeyZib_Pause();
    void D_HeyZib_Resume();

    // The restart: the lobby-start event's handlers and the instance go.
    static void DataClear();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForAdEnd(std::shared_ptr<bool> ended, bool isSound);

    static inline engine::Ref<UIManager> s_instance;
    std::shared_ptr<IRewardAdFront> m_installedFront;
    // The frame of the last start from the lobby (0: none yet), so a second tap in that frame starts nothing.
    uint64_t m_lobbyStartFrame = 0;
};

} // namespace zib
