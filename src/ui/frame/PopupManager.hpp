#pragma once

#include <cstdint>
#include <functional>

#include "data/item/ItemPredefinedId.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Singleton.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class ADRewardPopup;
class ConnectOverlay;
class LoadingIndicator;

// Holds the popups every screen shares, so a screen folder reaches a popup another folder built through this
// holder rather than through that folder's headers. Each popup's root is a scene value; `Find` gives the
// component on it that implements what the caller needs (an interface of ui/frame/ScreenFronts.hpp).
class PopupManager final : public Component, public engine::SceneInstance<PopupManager> {
public:
    // A popup that follows events only while the holder lives (the curtain call's unlock banners): told when
    // the holder wakes and when it goes.
    class IHeldPopup {
    public:
        virtual ~IHeldPopup() = default;
        virtual void OnHolderCreated() = 0;
        virtual void OnHolderDestroyed() = 0;
    };

    // Scene values: the roots of the shared popups.
    engine::Ref<GameObject> i_objAwardReward;
    engine::Ref<GameObject> i_objStore;
    engine::Ref<GameObject> i_objNotEnoughAsset;
    engine::Ref<GameObject> i_objConnectOverlay;
    engine::Ref<GameObject> i_objCurtainCall;
    engine::Ref<GameObject> i_objLoadingIndicator;
    engine::Ref<GameObject> i_objStorePopup;
    engine::Ref<GameObject> i_objADRewardPopup;
    // The popups the lobby's buttons open (each root's component is an IPopupFront).
    engine::Ref<GameObject> i_objMissionPopup;
    engine::Ref<GameObject> i_objWeeklyEvent;
    engine::Ref<GameObject> i_objDailyChallengePopup;
    engine::Ref<GameObject> i_objAssetStore;
    engine::Ref<GameObject> i_objRunningStore;
    engine::Ref<GameObject> i_objVehiclePopup;
    engine::Ref<GameObject> i_objDoubleCoinPopup;
    engine::Ref<GameObject> i_objCountry;
    // The settings popup (an ISettingScreen).
    engine::Ref<GameObject> i_objSetting;

    PopupManager() = default;
    PopupManager(const PopupManager&) = delete;

    LoadingIndicator* loadingIndicator() const;
    ConnectOverlay* connectOverlay() const;
    ADRewardPopup* adRewardPopup() const;
    // The busy indicator or the connect overlay is up.
    bool IsBusyOverlayOpen() const;

    // The component on a popup's root that is an `I` (none when the popup or the component is missing).
    template <class I>
    static I* Find(const engine::Ref<GameObject>& popup)
    {
        return popup ? popup->GetComponent<I>() : nullptr;
    }

    // Offers the player the currency a purchase fell short of (the store's not-enough-asset popup) for `price`
    // in `payment`; `onClose` (may be empty) hears how the offer ended (0 cancelled, 1 bought), also when
    // there is no such popup in the scene (logged).
    static void OpenNotEnoughAsset(ITEM_PREDEFINED_ID payment, int64_t price, std::function<void(int32_t)> onClose);

    // The restart: drops the instance.
    static void DataClear();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace zib
