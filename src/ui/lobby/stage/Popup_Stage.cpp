/*
 * Fills the stage list, scrolls it to the player's progress and starts the chosen run. Awake
 * copies the tile template once per stage row and sets up the challenge tile; an opening starts a
 * routine that waits a frame, updates the tiles and then scrolls. A tile's button ends in
 * OnButtonStartGame, which writes the mode and stage into the shared DynamicPlatform before asking
 * UIManager to start.
 */
#include "ui/lobby/stage/Popup_Stage.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/content/StageDataManager.hpp"
#include "data/hooks/IAnalyticsEvent.hpp"
#include "data/prefs/PlayerPrefsLong.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "ui/frame/TabManager.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"
#include "ui/lobby/stage/StageScroll_Item.hpp"

namespace zib {

namespace {

// The challenge counts at which a start is reported.
bool IsChallengeMilestone(int64_t n) { return (n >= 1 && n <= 10) || (n >= 20 && n <= 50 && n % 5 == 0); }

} // namespace

void Popup_Stage::Awake()
{
    // The templates are hidden before anything is copied, and a copy is switched on only once it
    // has its data, place and name.
    if (pref_stage_list_item_)
        pref_stage_list_item_->SetActive(false);
    if (pref_stage_list_item_challenge)
        pref_stage_list_item_challenge->SetActive(false);
    if (pref_stage_list_item_ && trans_list_holder_) {
        for (const std::shared_ptr<StageData>& row : StageDataManager::Instance().GetList()) {
            if (!row)
                continue;
            GameObject* copy = engine::Instantiate(pref_stage_list_item_.get(), trans_list_holder_.get());
            if (auto* entry = copy->GetComponent<StageScroll_Item>())
                entry->SetInfo(row.get());
            copy->transform()->SetLocalPosition(engine::Vector3::zero());
            // Ids count from 0 while the names count from 1, so id 0 becomes "Stage_1".
            copy->SetName("Stage_" + std::to_string(row->id_ + 1));
            copy->SetActive(true);
        }
    }
    if (pref_stage_list_item_challenge) {
        // The challenge has no row in the stage table, hence the null.
        if (auto* challenge = pref_stage_list_item_challenge->GetComponent<StageScroll_Item>())
            challenge->SetInfo(nullptr);
        pref_stage_list_item_challenge->SetActive(true);
    }
    LobbyWidget::SetText(i_txtTitle, LobbyWidget::Phrase("STAGE_TITLE"));
}

void Popup_Stage::OnOpen()
{
    // Closing and reopening quickly would otherwise leave two refreshes running.
    StopAllRoutines();
    StartRoutine(RefreshNextFrame(), "Refresh");
}

engine::Routine Popup_Stage::RefreshNextFrame()
{
    // The grid and its size are laid out after the page is shown; scrolling earlier could read an
    // outdated holder height.
    co_await engine::NextFrame();
    gameObject()->SetActive(true);
    // The hidden tile template can be a child of the holder too, and the active check leaves it
    // out.
    if (trans_list_holder_)
        for (const auto& child : trans_list_holder_->gameObject()->children())
            if (child->activeSelf())
                if (auto* entry = child->GetComponent<StageScroll_Item>())
                    entry->UpdateData();
    if (pref_stage_list_item_challenge)
        if (auto* challenge = pref_stage_list_item_challenge->GetComponent<StageScroll_Item>())
            challenge->UpdateData();
    ScrollToCurrentStage();
}

// Example: cells 150 x 176, spacing 16 x 20, padding 24 above and below, a holder 700 wide and
// 1988 high (ten rows), a view 900 high and clearTopStage 9. The row pitch is 196, there are 4
// columns and 5 visible rows, so the limit is (1940 - 980) / 2 + 20 = 500. Stage 9 is in row 2,
// which gives 500 - 392 = 108. Row 0 gives 500, the bottom end, and rows near the top are held at
// -500.
float Popup_Stage::ScrollY(const ScrollInput& in)
{
    const float pitch = in.cellHeight + in.spacingY;
    const float columnPitch = in.cellWidth + in.spacingX;
    // A grid without a row or column pitch has no rows to scroll to.
    if (!(pitch > 0.0f) || !(columnPitch > 0.0f) || !(in.viewHeight >= 0.0f))
        return 0.0f;
    const int64_t columns = static_cast<int64_t>(std::floor(in.holderWidth / columnPitch));
    const float visibleRows = std::ceil(in.viewHeight / pitch);
    const float limit =
        ((in.holderHeight - in.paddingTop - in.paddingBottom) - pitch * visibleRows) * 0.5f + in.spacingY;
    // A holder narrower than one column gives zero columns; row 0 is used then instead of dividing
    // by zero.
    const int64_t row = columns > 0 ? in.clearTopStage / columns : 0;
    // A list shorter than the view gives a negative limit; the scroll view keeps such a list in place.
    return engine::Mathf::Clamp(limit - pitch * static_cast<float>(row), -limit, limit);
}

void Popup_Stage::ScrollToCurrentStage()
{
    if (!trans_list_holder_)
        return;
    auto* grid = trans_list_holder_->gameObject()->GetComponent<engine::GridLayoutGroup>();
    if (!grid)
        return;
    ScrollInput in;
    in.cellWidth = grid->cellSize().x;
    in.cellHeight = grid->cellSize().y;
    in.spacingX = grid->spacing().x;
    in.spacingY = grid->spacing().y;
    in.paddingTop = static_cast<float>(grid->padding().top);
    in.paddingBottom = static_cast<float>(grid->padding().bottom);
    const engine::Rect holder = trans_list_holder_->rect();
    in.holderWidth = holder.width;
    in.holderHeight = holder.height;
    // Without a scroll view the height stays 0 and the position is worked out as if no row were
    // visible.
    if (scrollRect)
        if (auto* view = engine::RectTransform::Of(scrollRect->transform()))
            in.viewHeight = view->rect().height;
    in.clearTopStage = MyInfo::Instance().ClearTopStage();
    trans_list_holder_->SetLocalPosition({0.0f, ScrollY(in), 0.0f});
}

void Popup_Stage::OnButtonBackToHome()
{
    if (auto* screen = GetComponentInParent<TabManager>(true))
        screen->Close();
    else
        Close();
}

void Popup_Stage::OnButtonStartGame(StageScroll_Item* stageItem)
{
    DynamicPlatform* track = DynamicPlatform::Instance();
    if (!stageItem || !track)
        return;
    // The button hands over the base type for both kinds of tile, so the dynamic type is what
    // tells a challenge from a stage.
    const bool challenge = dynamic_cast<StageScroll_Item_Challenge*>(stageItem) != nullptr;
    if (!challenge) {
        // The id is checked before the track is touched, so a refused start leaves its earlier
        // mode and stage alone.
        const int32_t stages = StageDataManager::Instance().GetMaximumNumberOfStages();
        if (stageItem->stage_id_ < 0 || stageItem->stage_id_ >= stages) {
            Log::Error("Popup_Stage: stage ", stageItem->stage_id_, " is not in the stage table (", stages,
                       " stages); the run does not start");
            return;
        }
    }
    track->is_challengeMode = challenge;
    if (challenge) {
        PlayerPrefsLong& counter = *MyInfo::Instance().m_pplFirbase_ChallengeCnt;
        // The count goes up before the check, so the first challenge is reported as "Challenge_1";
        // 11 is not reported, 20 and 25 are.
        counter.SetValue(counter.Value() + 1);
        if (IsChallengeMilestone(counter.Value()))
            IAnalyticsEvent::Log("Challenge_" + std::to_string(counter.Value()));
    } else {
        track->current_stageID_ = stageItem->stage_id_;
    }
    // Cleared before StartGame, together with the mode and stage above, so that the start finds
    // the new values.
    track->is_loaded_stage_ = false;
    if (UIManager* ui = UIManager::Instance())
        ui->StartGame(false);
}

} // namespace zib
