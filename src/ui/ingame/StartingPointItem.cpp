/*
 * Runs one head-start button through its slide in, wait and slide out, and spends the item on a
 * tap. Init must supply the item, positions and times before Show. The button's interactable flag
 * is the shared state: SlideOut clears it, and both the taps and the waiting routine check it
 * through StillUsable. The whole slide and the early exit run under one routine name, so either
 * can replace the other.
 */
#include "ui/ingame/StartingPointItem.hpp"

#include "data/item/Inventory.hpp"
#include "data/item/Item.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "library/util/TweenTool.hpp"
#include "library/util/YieldTool.hpp"
#include "run/resources/ResourceManager.hpp"

namespace zib {

namespace {
constexpr const char* kSlide = "Slide";
}

// Copies the scene references alone; the item, use count, positions, times and pause flag start at
// their defaults until Init sets them.
StartingPointItem::StartingPointItem(const StartingPointItem& other)
    : Component(other), INeedPauseState(other), i_btnUse(other.i_btnUse), i_imgIcon(other.i_imgIcon),
      i_txtCount(other.i_txtCount)
{
}

void StartingPointItem::Init(std::shared_ptr<Item> item, int32_t nUseCount, float fLeftX, float fRightX,
                             float fMoveTime, float fWaitTime)
{
    m_objGameItem = std::move(item);
    m_nUseCount = nUseCount;
    m_fLeft_X = fLeftX;
    m_fRight_X = fRightX;
    m_fMoveTime = fMoveTime;
    m_fWaitTime = fWaitTime;
    if (i_imgIcon && m_objGameItem)
        i_imgIcon->SetSprite(ResourceManager::Instance().GetIcon(*m_objGameItem));
    UpdateUI_RemainCount();
    // Off screen until its slide begins.
    if (auto* rect = engine::RectTransform::Of(transform()))
        rect->SetAnchoredPositionX(m_fLeft_X);
}

void StartingPointItem::UpdateUI_RemainCount()
{
    if (i_txtCount && m_objGameItem)
        i_txtCount->SetText(std::to_string(m_objGameItem->Count()));
}

bool StartingPointItem::StillUsable() const { return i_btnUse && i_btnUse->interactable(); }

void StartingPointItem::Show()
{
    StopRoutine(kSlide);
    StartRoutine(SlideInWaitOut(), kSlide);
}

engine::Routine StartingPointItem::SlideInWaitOut()
{
    engine::Ref<engine::RectTransform> rect(engine::RectTransform::Of(transform()));
    if (!rect)
        co_return;
    rect->SetAnchoredPositionX(m_fLeft_X);
    co_await TweenTool::UIPositionTween(rect, m_fRight_X, rect->anchoredPosition().y, m_fMoveTime, false, this);
    // The button may have been disabled during the wait just ended, so usability is checked again
    // after each one.
    if (!StillUsable())
        co_return;
    co_await YieldTool::WaitForSecond(m_fWaitTime, false, this);
    if (!StillUsable())
        co_return;
    co_await SlideOut();
}

engine::Routine StartingPointItem::SlideOut()
{
    // Taps are shut off before the move starts, so a button on its way out can't spend another
    // item.
    if (i_btnUse)
        i_btnUse->SetInteractable(false);
    engine::Ref<engine::RectTransform> rect(engine::RectTransform::Of(transform()));
    if (!rect)
        co_return;
    co_await TweenTool::UIPositionTween(rect, m_fLeft_X, rect->anchoredPosition().y, m_fMoveTime, false, this);
}

void StartingPointItem::OnClick_Use()
{
    if (!m_objGameItem || !StillUsable())
        return;
    // The item is spent before the label is refreshed, so the label shows what is left.
    Inventory::Instance().ConsumeItem(m_objGameItem, 1, true);
    UpdateUI_RemainCount();
    ++m_nUseCount;
    // With a limit of 3 and 5 owned, the third tap sends the button out; with 2 owned, the second
    // does, as none remain.
    if (m_nUseCount >= m_objGameItem->StartingPointConsumeLimit() || m_objGameItem->Count() <= 0) {
        // The slide-in and its wait stop first, so two slides never pull the button both ways.
        StopRoutine(kSlide);
        StartRoutine(SlideOut(), kSlide);
    }
}

} // namespace zib
