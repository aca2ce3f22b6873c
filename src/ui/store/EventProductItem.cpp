/*
 * Binds one package to a row, fills its item slots and price, and decides from ownership and the
 * sale window whether the row shows. SetData runs the whole chain, ending in SetPurchasable, which
 * starts the UpdateRemainTime countdown for a package with a time limit. The countdown and
 * SetPurchasable share ts_remainTime, while IsSoldOut works the window out afresh for a tap. The
 * window's start comes from EventProductList, whose stored date has to be loaded before rows are
 * bound.
 */
#include "ui/store/EventProductItem.hpp"

#include <string>

#include "data/item/Inventory.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/resources/ResourceManager.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/store/EventProductList.hpp"
#include "ui/store/EventProductPackageItem.hpp"

namespace zib {

void EventProductItem::SetData(std::shared_ptr<const zib::SetProductData> product)
{
    // Both fields hold the same package: the base class reads m_objProductData for price and
    // purchase, this class reads the set for its items. The copy comes first because the move on
    // the next line empties the parameter.
    m_objSetProductData = product;
    m_objProductData = std::move(product);
    SetProductData();
    SetPurchasable();
}

void EventProductItem::SetProductData()
{
    if (!m_objSetProductData)
        return;
    const zib::SetProductData& set = *m_objSetProductData;
    if (i_txtName)
        i_txtName->SetText(set.DisplayString());
    for (size_t i = 0; i < i_listPackageItem.size(); ++i) {
        EventProductPackageItem* slot = i_listPackageItem[i].get();
        if (!slot)
            continue;
        // Slots beyond the package's item count are hidden, so one template serves packages of
        // different sizes; items beyond the last slot are not shown.
        const bool shown = static_cast<int32_t>(i) < set.ItemCount();
        slot->gameObject()->SetActive(shown);
        if (!shown)
            continue;
        if (slot->i_imgIcon && set.ItemDataList()[i])
            slot->i_imgIcon->SetSprite(ResourceManager::Instance().GetIcon(set.ItemDataList()[i]->ID));
        if (slot->i_txtCount) {
            // The bonus list may be shorter than the item list, and a missing entry counts as 0. A
            // count of 1000 with a bonus of 200 shows as one total of 1200.
            const int64_t bonus = i < set.BonusCountList().size() ? set.BonusCountList()[i] : 0;
            slot->i_txtCount->SetText(engine::Format("{0:N0}", static_cast<int64_t>(set.CountList()[i]) + bonus));
        }
    }
    if (i_imgIcon)
        i_imgIcon->SetSprite(set.IconSprite());
    SetPrice();
}

// Needs a bound product, which IsSoldOut and SetPurchasable check before they get here.
DateTime EventProductItem::WindowEnd() const
{
    const DateTime now = DateTime::UtcNow();
    DateTime start = EventProductList::EventProductRegisterDateTime().ToUniversalTime();
    // A register date after now (the clock was set back) must not lengthen the window.
    if (start.InstantTicks() > now.InstantTicks())
        start = now;
    // The minutes are widened to 64 bits before they are turned into ticks. An ExpireTime of 1440
    // ends the window one day after the start.
    return start.AddTicks(static_cast<int64_t>(m_objProductData->ExpireTime()) * Clock::TicksPerMinute);
}

bool EventProductItem::IsSoldOut() const
{
    // A row without a product counts as sold out, so a tap on it never reaches the purchase.
    if (!m_objProductData)
        return true;
    if (Inventory::Instance().HasEventProduct(m_objProductData->ID()))
        return true;
    // An ExpireTime of 0 or less means the package has no window and stays for sale until it is
    // bought.
    return m_objProductData->ExpireTime() > 0 && (WindowEnd() - DateTime::UtcNow()).ticks <= 0;
}

void EventProductItem::SetPurchasable()
{
    if (!m_objProductData)
        return;
    const bool owned = Inventory::Instance().HasEventProduct(m_objProductData->ID());
    const bool timed = m_objProductData->ExpireTime() > 0;
    if (i_objTime)
        i_objTime->SetActive(timed);
    bool open = true;
    if (timed) {
        // SetPurchasable runs on binding, on every enable and after a purchase; without this stop,
        // each run would leave one more countdown going on the same row.
        StopRoutine("UpdateRemainTime");
        // Only a shown row counts down; the first step runs now and sets the time left.
        if (isActiveAndEnabled())
            StartRoutine(UpdateRemainTime(), "UpdateRemainTime");
        else
            ts_remainTime = WindowEnd() - DateTime::UtcNow();
        open = ts_remainTime.ticks > 0;
    }
    // Showing a hidden row enables it, and ProductRow::OnEnable then calls this method again,
    // which is how a row bound while inactive gets its countdown. An untimed package depends on
    // ownership alone.
    gameObject()->SetActive(open && !owned);
}

void EventProductItem::OnClick_Purchase()
{
    // Checked again now: another row of this package may have sold it, or the window closed since the last step.
    if (IsSoldOut()) {
        SetPurchasable();
        if (ConfirmPopup* confirm = ConfirmPopup::Instance())
            confirm->Open("", LocalizationManager::Instance().GetText("UI", "NOTIGY_INAPP_PURCHASE_FAIL"), nullptr,
                          ConfirmPopup::BUTTON_TYPE::OK);
        return;
    }
    ProductRow::OnClick_Purchase();
}

std::string EventProductItem::RemainTimeText(TimeSpan remain, double& nextStepSeconds)
{
    if (remain.TotalHours() >= 1.0) {
        // The text holds only whole hours here, so the next change is one second past the current
        // hour. With 1 day, 2 hours, 30 minutes and 15 seconds left it reads "1D 2H" and the wait
        // is 1816 seconds, after which 1 hour 59 minutes 59 seconds remain beside the day.
        nextStepSeconds = remain.Minutes() * 60.0 + remain.Seconds() + 1.0;
        return engine::Format("{0}D {1}H", static_cast<int64_t>(remain.Days()), static_cast<int64_t>(remain.Hours()));
    }
    nextStepSeconds = 1.0;
    return engine::Format("{0}M {1}S", static_cast<int64_t>(remain.Minutes()), static_cast<int64_t>(remain.Seconds()));
}

engine::Routine EventProductItem::UpdateRemainTime()
{
    // The end is fixed once per countdown, so a start that WindowEnd limited to now does not move
    // forward with each step.
    const DateTime end = WindowEnd();
    for (;;) {
        // Stored before the check below, so when the first step already finds the window closed,
        // SetPurchasable reads a value of 0 or less and keeps the row hidden.
        ts_remainTime = end - DateTime::UtcNow();
        if (ts_remainTime.ticks <= 0) {
            gameObject()->SetActive(false);
            co_return;
        }
        // Without a time text the loop still wakes each second, so the row is hidden when its
        // window ends.
        double next = 1.0;
        if (i_txtTime)
            i_txtTime->SetText(RemainTimeText(ts_remainTime, next));
        co_await engine::Seconds(static_cast<float>(next));
    }
}

} // namespace zib
