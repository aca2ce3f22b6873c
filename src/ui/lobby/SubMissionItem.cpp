/*
 * Fills one mission row and carries out its skip. SetData stores the mission and redraws from it,
 * and SkipMission later acts on that stored mission. After a skip the row doesn't redraw itself:
 * it asks its list, which calls SetData on the rows again, since one skip may change more than
 * this row.
 */
#include "ui/lobby/SubMissionItem.hpp"

#include <cmath>
#include <string>

#include "data/progress/Mission.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/store/BuyResultType.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"
#include "ui/lobby/SubMissionList.hpp"

namespace zib {

float SubMissionItem::Progress(int64_t progress, int64_t goal)
{
    if (goal <= 0)
        return 0.0f;
    return engine::Mathf::Clamp01(static_cast<float>(progress) / static_cast<float>(goal));
}

void SubMissionItem::SetData(const std::shared_ptr<Mission>& mission)
{
    if (!mission)
        return;
    m_SubMission = mission;
    LobbyWidget::SetText(i_txtDescription, mission->DisplayString());
    const bool complete = mission->IsComplete();
    const bool byAd = mission->eSkipType() == Mission::SkipType::ADS;
    // Both skip buttons are switched inside this check, so a row without a price text leaves them
    // as they are.
    if (i_txtSkipPrice) {
        i_txtSkipPrice->SetText(std::to_string(mission->SkipPrice()));
        if (i_btnSkipAD)
            i_btnSkipAD->SetActive(byAd && !complete);
        if (i_btnSkipCoin)
            i_btnSkipCoin->SetActive(!byAd && !complete);
    }
    // An ad skip has no currency, so its type must not be looked up as an item id.
    if (i_imgSkipCurrency && !byAd)
        LobbyWidget::ShowItemIcon(i_imgSkipCurrency, static_cast<int32_t>(mission->eSkipType()));
    if (i_objClear)
        i_objClear->SetActive(complete);
    if (i_imgProgressBar) {
        const float share = Progress(mission->ProgressCount(), mission->CompleteCount());
        // Rounding down keeps an unfinished goal from reading as done: 199 of 200 shows 99%, not
        // 100%.
        i_imgProgressBar->SetFillAmount(share);
        LobbyWidget::SetText(i_txtProgress, engine::Format("{0}%", static_cast<int>(std::floor(share * 100.0f))));
    }
    const std::string skip = LobbyWidget::Phrase("QUEST_MISSIONS_SKIP");
    LobbyWidget::SetText(i_txtSkipCoin, skip);
    LobbyWidget::SetText(i_txtSkipAD, skip);
}

void SubMissionItem::SetDataList()
{
    if (m_SubMissionList)
        m_SubMissionList->SetData();
}

void SubMissionItem::SkipMission()
{
    // This copy keeps the mission alive and unchanged through the calls below, as a refresh can
    // put another one in m_SubMission.
    const std::shared_ptr<Mission> mission = m_SubMission;
    if (!mission)
        return;
    // The ad's answer comes later; the row may be gone by then.
    engine::Ref<SubMissionItem> self(this);
    const BUY_RESULT_TYPE result = MissionManager::Instance().SkipMission(mission, [self] {
        if (self)
            self->SetDataList();
    });
    switch (result) {
    case BUY_RESULT_TYPE::SUCCESS:
        Log::Warning("Success to purchase skip");
        SetDataList();
        break;
    // Both shortages share one path, since the skip type already tells which currency to ask for;
    // the popup's callback then redraws the list if the row still exists.
    case BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_COIN:
    case BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_KEY: {
        const bool coins = result == BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_COIN;
        Log::Warning(coins ? "Not enough coin" : "Not enough key");
        // The skip types 1 (keys) and 2 (coins) are the currencies' item ids.
        PopupManager::OpenNotEnoughAsset(static_cast<ITEM_PREDEFINED_ID>(mission->eSkipType()), mission->SkipPrice(),
                                        [self](int32_t) {
                                            if (self)
                                                self->SetDataList();
                                        });
        break;
    }
    // Other results draw nothing now; a skip that is settled later refreshes through the callback
    // given above.
    default:
        break;
    }
}

} // namespace zib
