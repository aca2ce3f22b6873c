#pragma once

#include <cstdint>
#include <functional>

#include "data/hooks/IRewardAdFront.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "library/GameNamespace.hpp"

// What the screen folders offer one another. A folder never includes a sibling folder's header; it asks
// UIManager (the lobby and the run's screens) or PopupManager (the shared popups) for one of these fronts,
// which the owning folder's components implement.
namespace zib {

// The lobby (ui/lobby's LobbyUIManager).
class ILobbyUI {
public:
    // The tab screens of the lobby that other screens open (the result screen's buttons).
    enum class TabScreen : int32_t { CharacterSetting = 0, Store = 1 };

    virtual ~ILobbyUI() = default;
    // Pushes the lobby on the back-key stack and shows it on its main panel.
    virtual void OpenLobbyUI() = 0;
    // Pops the lobby (closing every screen above it) and hides its canvas.
    virtual void CloseLobbyUI() = 0;
    // Opens one of the lobby's tab screens on `tab` over the lobby (the previous top kept).
    virtual void OpenTabScreen(TabScreen screen, int32_t tab) = 0;
};

// The cross-promotion panel of the maker's other games (the app's panel installs it: Hook<IMoreGamePanel>).
class IMoreGamePanel {
public:
    virtual ~IMoreGamePanel() = default;
    virtual void Open() = 0;
};

// The game services' own screens that the lobby's menu opens (the app installs it: Hook<IGameServicesMenu>).
class IGameServicesMenu {
public:
    virtual ~IGameServicesMenu() = default;
    virtual void ShowAchievementUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
};

// The run's screens (ui/ingame's GameUIManager).
class IGameUI {
public:
    virtual ~IGameUI() = default;
    virtual void OpenGameUI() = 0;
    // Closes the HUD and every screen above it; the game canvas goes off.
    virtual void CloseGameUI() = 0;
    virtual void StartGame(bool bRestart) = 0;
    // The continue offer is showing (the store popup refreshes it when it closes).
    virtual bool IsContinueOpen() const = 0;
    // Refreshes the open continue offer with the player's keys and the price, and restarts its clock.
    virtual void ResetContinue(int64_t lRemainKey, int64_t lKeyForContinue, float fInhibitBackButtonTime) = 0;
};

// The store popup that sells keys and packs (PopupManager's i_objStorePopup).
class IStorePopup {
public:
    virtual ~IStorePopup() = default;
    virtual void Open() = 0;
};

// A popup other folders only open (the mission set, the weekly hunt, the asset and running stores, ...).
class IPopupFront {
public:
    virtual ~IPopupFront() = default;
    // Shows it over the current top (which stays on the back-key stack).
    virtual void Open() = 0;
};

// The offer of a coin or key pack when a purchase falls short (PopupManager's i_objNotEnoughAsset).
class INotEnoughAsset {
public:
    // NotEnoughAsset::RESULT: 0 cancelled (or no pack sells that currency), 1 the pack was bought.
    using ON_CLOSE_POPUP = std::function<void(int32_t result)>;

    virtual ~INotEnoughAsset() = default;
    // Offers the pack that covers `price` less what the player holds of `paymentType`; the callback (may be
    // empty) hears once how the offer ended.
    virtual void Open(ITEM_PREDEFINED_ID paymentType, int64_t price, ON_CLOSE_POPUP onClose) = 0;
    virtual bool bOpened() const = 0;
};

// The lobby's settings popup (PopupManager's i_objSetting): the lobby hides it whenever it opens.
class ISettingScreen : public IPopupFront {
public:
    virtual void CloseForce() = 0;
};

// The platform's ad manager as the screens call it; the app installs it (Hook<IAdManager>).
class IAdManager {
public:
    using RewardCallback = std::function<void(eRewardAdResult)>;
    using InterstitialCallback = std::function<void()>;

    virtual ~IAdManager() = default;
    // The callback hears exactly one result.
    virtual void CheckAndShowRewardAds(RewardCallback callBack) = 0;
    // The callback runs once the ad has closed, failed, or never came.
    virtual void CheckAndShowInterstitialAds(InterstitialCallback callBack) = 0;
};

} // namespace zib
