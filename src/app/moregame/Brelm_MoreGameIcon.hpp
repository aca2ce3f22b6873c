#pragma once

#include "app/moregame/MoreGameList.hpp"
#include "app/moregame/UIMoreGameIcon_UGUI.hpp"
#include "engine/net/HttpClient.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// One slot of the cross-promotion panel: a promoted game's icon on its shadow, marked when the game is
// already installed, opening the game's store page when tapped.
class Brelm_MoreGameIcon final : public UIMoreGameIcon_UGUI {
public:
    using PackageInfo = MoreGamePackageInfo;

    static constexpr float INSTALLED_ALPHA = 0.7f;

    PackageInfo m_packageInfo;
    bool isGotIt = false;

    Brelm_MoreGameIcon() = default;
    Brelm_MoreGameIcon(const Brelm_MoreGameIcon& other) : UIMoreGameIcon_UGUI(other) {}

    // Shows the game: the installed mark and the shadow given, its icon from the cache or downloaded (a failed
    // download closes the panel), and the mark shown when the game is installed.
    void SetGameIconInfo(const PackageInfo& packageInfo, const engine::Sprite& gotit, const engine::Sprite& shadow);
    // Opens the game's store page.
    void OnClick();

private:
    void OnDisable() override;

    engine::HttpHandle m_download;
};

} // namespace zib
