/*
 * Fills one slot with a promoted game, taking the icon from the picture cache or starting a
 * download that delivers it later. The slot keeps the game's package entry for the tap and the
 * download's handle so that it can be cancelled.
 */
#include "app/moregame/Brelm_MoreGameIcon.hpp"

#include "app/moregame/Brelm_MoreGameManager.hpp"
#include "app/moregame/MoreGamePicture.hpp"
#include "app/services/AndroidUtil.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/platform/Services.hpp"
#include "engine/platform/UrlOpener.hpp"

namespace zib {

void Brelm_MoreGameIcon::SetGameIconInfo(const PackageInfo& packageInfo, const engine::Sprite& gotit,
                                         const engine::Sprite& shadow)
{
    m_packageInfo = packageInfo;
    SetImage(ImageType::GotIt, gotit);
    SetImage(ImageType::Shadow, shadow);

    if (engine::Sprite cached = MoreGamePicture::LoadCached(packageInfo.IMG_URL)) {
        SetImage(ImageType::Icon, cached);
    } else {
        // A slot can be filled again while an earlier icon is still on its way; left running, that
        // one could arrive later and cover the new game's picture.
        engine::Services::GetHttpClient().Cancel(m_download);
        // The picture arrives after this method has returned, so the callback tests the Ref before
        // it touches the slot.
        Ref<Brelm_MoreGameIcon> self(this);
        m_download = MoreGamePicture::Download(
            this, packageInfo.IMG_URL,
            [](bool ok) {
                if (!ok)
                    Brelm_MoreGameManager::Fail();
            },
            [self](engine::Sprite picture) {
                if (self)
                    self->SetImage(ImageType::Icon, picture);
            });
    }

    isGotIt = AndroidUtil::IsInstalled(packageInfo.AOS_PACKAGE);
    SetAlpha(ImageType::Icon, isGotIt ? INSTALLED_ALPHA : 1.0f);
    // An installed game without a mark picture shows only the dimmed icon, not an empty image.
    SetActiveImage(ImageType::GotIt, isGotIt && static_cast<bool>(gotit));
}

void Brelm_MoreGameIcon::OnClick()
{
    if (engine::Image* mark = GetImage(ImageType::GotIt); mark && mark->gameObject()->activeSelf())
        SetAlpha(ImageType::Icon, INSTALLED_ALPHA);
    // The opener checks the package before it builds the store address.
    engine::Services::GetUrlOpener().Open("market://details?id=" + m_packageInfo.AOS_PACKAGE);
}

void Brelm_MoreGameIcon::OnDisable() { engine::Services::GetHttpClient().Cancel(m_download); }

} // namespace zib
