#include "ui/ingame/Continue.hpp"

#include <algorithm>
#include <utility>

#include "data/hooks/IDeviceNetwork.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/resources/ResourceManager.hpp"
#include "run/track/ZibInGameConfig.hpp"
#include "ui/frame/ADRewardPopup.hpp"
#include "ui/frame/AdRewardConfig.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIManager.hpp"

namespace zib {

namespace {

constexpr const char* kClock = "PlayClock";
constexpr const char* kAdRewardKey = "AdReward_Countinue";

int64_t PlayerKeys() { return Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT); }

std::string Phrase(std::string_view id) { return LocalizationManager::Instance().GetText("UI", id); }

} // namespace

float Continue::CostWidth(int64_t lKeyForContinue)
{
    // Digits after the first, counted in integers (a float logarithm of 1000 can come out as 2.999...).
    int extra = 0;
    for (int64_t v = lKeyForContinue; v >= 10; v /= 10)
        ++extra;
    return 50.0f + 38.0f * static_cast<float>(extra);
}

void Continue::Init(ONCLOSE fnOnClose, int64_t lRemainKey, int64_t lKeyForContinue, float fInhibitBackButtonTime)
{
    m_fnOnClose = std::move(fnOnClose);
    if (!m_bOpened) {
        // A fresh offer: an ad asked for on an earlier one (offline, it never answered) must not hold this clock.
        m_bViewAD = false;
        UIScreen::Open();
        m_fOpenTime = engine::Time::time();
    }
    Fill(lRemainKey, lKeyForContinue, fInhibitBackButtonTime);
}

void Continue::Reset(int64_t lRemainKey, int64_t lKeyForContinue, float fInhibitBackButtonTime)
{
    Fill(lRemainKey, lKeyForContinue, fInhibitBackButtonTime);
    if (!isRemainDia)
        Log::Info("shortage ", m_lShortageDia);
}

void Continue::Fill(int64_t lRemainKey, int64_t lKeyForContinue, float fInhibitBackButtonTime)
{
    m_fInhibitBackButtonTime = fInhibitBackButtonTime;
    // A stored count below zero (a store edited by hand) holds no keys: the offer neither shows a negative
    // count nor asks for more than the price (the shortfall would overflow at the lowest count).
    lRemainKey = std::max<int64_t>(lRemainKey, 0);
    isRemainDia = lRemainKey >= lKeyForContinue;
    m_lShortageDia = isRemainDia ? 0 : lKeyForContinue - lRemainKey;
    if (i_btnContinue)
        i_btnContinue->SetInteractable(true);
    if (i_txtRemainKey)
        i_txtRemainKey->SetText("x " + std::to_string(lRemainKey));
    if (i_txtSaveMe)
        i_txtSaveMe->SetText(Phrase("CONTINUE_TEXT"));
    if (i_rtfmCost)
        i_rtfmCost->SetWidth(CostWidth(lKeyForContinue));
    if (i_txtCost)
        i_txtCost->SetText("x " + std::to_string(lKeyForContinue));
    StartClock();
    const std::optional<AdRewardConfig> reward = AdRewardConfig::Read(kAdRewardKey);
    if (i_objAdButton)
        i_objAdButton->SetActive(reward.has_value());
    if (i_imgAd) {
        i_imgAd->gameObject()->SetActive(reward.has_value());
        if (reward)
            i_imgAd->SetSprite(ResourceManager::Instance().GetIcon(reward->itemId));
    }
    if (i_txtAdCount) {
        i_txtAdCount->gameObject()->SetActive(reward.has_value());
        if (reward)
            i_txtAdCount->SetText(engine::Format("x {0}", reward->count));
    }
    if (i_txtAdInfo)
        i_txtAdInfo->SetText(Phrase("RESULT_ADS_TEXT"));
}

void Continue::StartClock()
{
    StopRoutine(kClock);
    if (i_imgClock)
        i_imgClock->SetFillAmount(0.0f);
    if (isActiveAndEnabled())
        StartRoutine(PlayClock(), kClock);
}

engine::Routine Continue::PlayClock()
{
    co_await engine::NextFrame();
    const ZibInGameConfig::Config* tuning = ZibInGameConfig::config();
    // A limit of zero, below zero or not a number leaves no time to continue (a NaN would never be reached).
    const float limit = tuning && tuning->continueTime > 0.0f ? tuning->continueTime : 0.0f;
    float elapsed = 0.0f;
    bool count = false;
    for (;;) {
        if (count) {
            elapsed += engine::Time::unscaledDeltaTime();
            if (i_imgClock)
                i_imgClock->SetFillAmount(limit > 0.0f ? elapsed / limit : 1.0f);
        }
        // Summed frame steps fall a hair short of the limit; that must not cost a frame.
        if (elapsed + 1e-4f >= limit) {
            Close(false);
            co_return;
        }
        if (m_bViewAD) {
            elapsed = 0.0f;
            count = false;
            if (i_imgClock)
                i_imgClock->SetFillAmount(0.0f);
        } else {
            count = !isPause;
        }
        co_await engine::NextFrame();
    }
}

void Continue::OnApplicationPause(bool paused)
{
    const RunningData* run = GameDataManager::Instance().RunningData();
    isPause = paused && run && run->CurrentState() == RunningData::State::DEAD;
}

void Continue::Close(bool bContinue)
{
    if (!PopAndHide())
        return;
    ONCLOSE fn = std::exchange(m_fnOnClose, nullptr);
    if (fn)
        fn(bContinue);
}

void Continue::Dismiss()
{
    if (PopAndHide())
        m_fnOnClose = nullptr;
}

void Continue::OnClick_SaveMe()
{
    if (!m_bOpened)
        return;
    if (isRemainDia) {
        Close(true);
        return;
    }
    StopRoutine(kClock);
    ConfirmPopup* confirm = ConfirmPopup::Instance();
    if (!confirm) {
        ResetWithCurrentKeys();
        return;
    }
    engine::Ref<Continue> self(this);
    confirm->Open(Phrase("NOTIFY_NOT_ENOUGH_DIA_TITLE"), engine::Format(Phrase("NOTIFY_NOT_ENOUGH_DIA"), m_lShortageDia),
                  [self](ConfirmPopup::RESULT result) {
                      if (self)
                          self->OnShortageAnswer(static_cast<int32_t>(result));
                  },
                  ConfirmPopup::BUTTON_TYPE::CANCEL_OK);
}

void Continue::OnShortageAnswer(int32_t result)
{
    if (!m_bOpened)
        return;
    if (static_cast<ConfirmPopup::RESULT>(result) == ConfirmPopup::RESULT::OK) {
        PopupManager* popups = PopupManager::Instance();
        if (IStorePopup* store = popups ? PopupManager::Find<IStorePopup>(popups->i_objStorePopup) : nullptr) {
            // The store popup refreshes this offer when it closes.
            store->Open();
            return;
        }
        Log::Warning("Continue: no store popup in the scene; the offer comes back");
    }
    ResetWithCurrentKeys();
}

void Continue::ResetWithCurrentKeys()
{
    const RunningData* run = GameDataManager::Instance().RunningData();
    Reset(PlayerKeys(), run ? run->KeyForContinue() : 0, 0.5f);
}

void Continue::OnClick_AdRewardVideo()
{
    // One ad at a time: a second tap while the first ad (or its reward) is up would be paid twice.
    if (!m_bOpened || m_bViewAD)
        return;
    UIManager* ui = UIManager::Instance();
    if (!ui)
        return;
    // Offline no answer comes back: the clock must not wait for one.
    if (DeviceIsOnline())
        m_bViewAD = true;
    engine::Ref<Continue> self(this);
    ui->ShowAdRewardVideo(
        [self](eRewardAdResult result) {
            if (!self)
                return;
            const std::optional<AdRewardConfig> reward = AdRewardConfig::Read(kAdRewardKey);
            if (result == eRewardAdResult::SUCCESS && reward) {
                Inventory::Instance().AddItem(reward->itemId, reward->count);
                // The reward may be keys: the offer shows what the player holds now.
                if (self->m_bOpened)
                    self->ResetWithCurrentKeys();
                PopupManager* popups = PopupManager::Instance();
                if (ADRewardPopup* popup = popups ? popups->adRewardPopup() : nullptr) {
                    // The clock waits until the player has seen the reward.
                    popup->Open(reward->itemId, reward->count, [self] {
                        if (self)
                            self->m_bViewAD = false;
                    });
                    return;
                }
            }
            self->m_bViewAD = false;
        },
        true);
}

void Continue::OnClick_Blank()
{
    if (!m_bOpened)
        return;
    if (engine::Time::time() - m_fOpenTime < m_fInhibitBackButtonTime)
        return;
    Close(false);
}

} // namespace zib
