#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/moregame/Brelm_MoreGameIcon.hpp"
#include "app/moregame/MoreGameList.hpp"
#include "app/moregame/UIMoreGameIcon_UGUI.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Singleton.hpp"
#include "engine/net/HttpClient.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/BackButtonHandler.hpp"

namespace zib {

// The cross-promotion panel: the studio's other games on a background with a more-games and a start picture,
// a close button and a row of icon slots. Each opening runs three steps, one a frame: fetch the promotion
// list (0), draw whether the panel shows at all and load its pictures (1), fill the icon slots (2). The
// start-up chain opens it on every online launch but the first, the lobby from a button.
//
// Kept safe against what comes from outside: a list that fails, is no JSON object or has fields of other
// types never stops it (the list set with the panel stays); pictures are bounded and cached as described in
// MoreGamePicture; the whole opening is bounded in time (`moregame.load_timeout_ms`), so a stalled server
// closes the panel instead of holding the start-up chain. Close does nothing on a closed panel, pops only what
// its Open pushed and runs the close handler once; nothing the panel started calls back after it is hidden or
// destroyed.
class Brelm_MoreGameManager final : public UIMoreGameIcon_UGUI,
                                    public BackButtonHandler::IBackButtonReceiver,
                                    public engine::SceneInstance<Brelm_MoreGameManager> {
public:
    using JsonDataInfo = MoreGameJsonDataInfo;
    using Key = MoreGameKey;

    // Scene values.
    // The list shown when the address answers with anything but a JSON object (the shipped default list).
    JsonDataInfo jsonDataInfo;
    // The list's address (the setting moregame.json_url) and this game's own id (app.application_id).
    std::string JSON_DATA_URL;
    std::string i_strApplicationId;
    std::vector<Ref<Brelm_MoreGameIcon>> gameIconInfos;
    // Laid out as a row (else a column): picks the background picture.
    bool isRow = true;

    std::map<Key, std::string> bgURL;
    std::map<Key, engine::Sprite> textureBG;
    engine::Sprite m_gotit;
    engine::Sprite m_shadow;
    int32_t curStep = 0;
    int32_t oldStep = -1;
    int32_t loadCount = 0;

    // Closes the panel that registered it (the last one created). Run by a failed picture download.
    static std::function<void()> failProcessHandler;
    // Run once when the panel closes, then cleared (the start-up chain's next step).
    static std::function<void()> loadStepProcessHandler;

    Brelm_MoreGameManager();
    Brelm_MoreGameManager(const Brelm_MoreGameManager& other);

    void Open();
    void Close();
    void OnClick_MoreGameClose() { Close(); }
    void OnClick_BackButton() override;
    void CloseForce() override { Close(); }
    bool IsShown() const { return m_shown; }

    // failProcessHandler, if one is set.
    static void Fail();

private:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Routine StepRoutine();
    void FetchList();
    void DrawAndLoad();
    void LoadPictures();
    void PlacePictures();
    void FillIcons();
    void CancelRequests();

    std::vector<engine::HttpHandle> m_requests;
    bool m_shown = false;
    bool m_pushed = false;
};

} // namespace zib
