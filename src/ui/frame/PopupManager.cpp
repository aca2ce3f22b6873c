/*
 * Holds the scene's popups as plain objects and looks up the wanted component on each request.
 * Other code reaches it through Instance(), which Awake claims and OnDestroy or a restart
 * releases.
 */
#include "ui/frame/PopupManager.hpp"

#include "engine/core/Log.hpp"
#include "ui/frame/ADRewardPopup.hpp"
#include "ui/frame/ConnectOverlay.hpp"
#include "ui/frame/LoadingIndicator.hpp"
#include "ui/frame/ScreenFronts.hpp"

namespace zib {

void PopupManager::OpenNotEnoughAsset(ITEM_PREDEFINED_ID payment, int64_t price, std::function<void(int32_t)> onClose)
{
    PopupManager* popups = Instance();
    if (INotEnoughAsset* offer = popups ? Find<INotEnoughAsset>(popups->i_objNotEnoughAsset) : nullptr) {
        offer->Open(payment, price, std::move(onClose));
        return;
    }
    engine::Log::Error("the not-enough-asset popup is not in this scene (", static_cast<int>(payment), ", ", price, ")");
    // The callback runs at once with 0, before this method returns, so a caller waiting for an
    // answer is not left hanging.
    if (onClose)
        onClose(0);
}

void PopupManager::Awake()
{
    // The instance is claimed before the held popup is told, and OnDestroy tells it before the
    // release, so the notices fall inside the claim.
    ClaimInstance(this);
    if (auto* held = Find<IHeldPopup>(i_objCurtainCall))
        held->OnHolderCreated();
}

void PopupManager::OnDestroy()
{
    if (auto* held = Find<IHeldPopup>(i_objCurtainCall))
        held->OnHolderDestroyed();
    ReleaseInstance(this);
}

void PopupManager::DataClear()
{
    if (PopupManager* popups = Instance())
        popups->ReleaseInstance(popups);
}

LoadingIndicator* PopupManager::loadingIndicator() const { return Find<LoadingIndicator>(i_objLoadingIndicator); }

ConnectOverlay* PopupManager::connectOverlay() const { return Find<ConnectOverlay>(i_objConnectOverlay); }

ADRewardPopup* PopupManager::adRewardPopup() const { return Find<ADRewardPopup>(i_objADRewardPopup); }

bool PopupManager::IsBusyOverlayOpen() const
{
    // Either overlay may be absent from the scene; an absent one counts as closed.
    const LoadingIndicator* loading = loadingIndicator();
    const ConnectOverlay* connect = connectOverlay();
    return (loading && loading->IsOpen()) || (connect && connect->IsOpen());
}

} // namespace zib
