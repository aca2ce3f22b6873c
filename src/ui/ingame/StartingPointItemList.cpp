/*
 * Builds the head-start buttons from a template and starts, pauses and resumes them on the run's
 * events. SetData makes the buttons, and the run's start then calls Show, whose routine hands over
 * from grid placement to the buttons' own slides. SetData appends to the list, so Reset has to
 * come before another SetData or the old buttons stay beside the new ones.
 */
#include "ui/ingame/StartingPointItemList.hpp"

#include "data/item/Inventory.hpp"
#include "data/item/Item.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "run/manager/GameUIHub.hpp"
#include "ui/ingame/StartingPointItem.hpp"

namespace zib {

void StartingPointItemList::Awake()
{
    Listen(GameUIEvents::OnStartRunning(), [this] { OnStartRunning(); });
    Listen(GameUIEvents::OnPauseRunning(), [this] { OnPauseRunning(); });
    Listen(GameUIEvents::OnResumeRunning(), [this] { OnResumeRunning(); });
    // The template itself stays hidden; SetData activates each copy it makes.
    if (i_objItem)
        i_objItem->SetActive(false);
}

// Builds a fresh list on each call and leaves out empty references, so callers can use the
// pointers without a null check.
std::vector<StartingPointItem*> StartingPointItemList::Buttons() const
{
    std::vector<StartingPointItem*> out;
    for (const auto& b : m_buttons)
        if (b)
            out.push_back(b.get());
    return out;
}

void StartingPointItemList::SetData()
{
    if (!i_tfmGrid || !i_objItem)
        return;
    // SlideIn leaves the grid switched off, so it is turned on again to place the new buttons.
    if (auto* grid = i_tfmGrid->gameObject()->GetComponent<engine::GridLayoutGroup>())
        grid->SetEnabled(true);
    for (const std::shared_ptr<Item>& item : Inventory::Instance().GetStartingPointItemList()) {
        GameObject* copy = engine::Instantiate(i_objItem.get(), i_tfmGrid.get());
        copy->SetName(item->Data() ? "Item" + std::to_string(item->ID()) : "Item");
        copy->SetActive(true);
        auto* button = copy->GetComponent<StartingPointItem>();
        if (!button)
            continue;
        button->Init(item, 0, i_fLeft_X, i_fRight_X, i_fMoveTime, i_fWaitTime);
        m_buttons.emplace_back(button);
    }
}

void StartingPointItemList::Reset()
{
    for (const auto& b : m_buttons)
        if (b)
            engine::Destroy(b->gameObject());
    m_buttons.clear();
}

void StartingPointItemList::Show()
{
    StopRoutine("SlideIn");
    StartRoutine(SlideIn(), "SlideIn");
}

engine::Routine StartingPointItemList::SlideIn()
{
    // The grid gets a frame to place the buttons before it is switched off; left on, it could
    // reposition them during their slides.
    co_await engine::NextFrame();
    if (i_tfmGrid)
        if (auto* grid = i_tfmGrid->gameObject()->GetComponent<engine::GridLayoutGroup>())
            grid->SetEnabled(false);
    co_await engine::NextFrame();
    // The buttons are gathered after both waits, so a Reset in between leaves none to slide.
    // Resume clears a pause flag that would hold the slide still.
    for (StartingPointItem* button : Buttons()) {
        button->Resume();
        button->Show();
    }
}

void StartingPointItemList::OnPauseRunning()
{
    for (StartingPointItem* button : Buttons())
        button->Pause();
}

void StartingPointItemList::OnResumeRunning()
{
    for (StartingPointItem* button : Buttons())
        button->Resume();
}

} // namespace zib
