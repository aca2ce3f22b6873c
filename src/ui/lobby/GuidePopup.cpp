/*
 * Shows the guide one page at a time inside a shared scroll area. Awake writes the texts once, and
 * SetPage does the switching; ChangeTab moves one page left or right through it.
 */
#include "ui/lobby/GuidePopup.hpp"

#include <string>

#include "engine/math/Mathf.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"

namespace zib {

namespace {

// Indexed by page number, so the order must match TAB_TYPE and the rtfPages array.
constexpr const char* kPagePhrases[GuidePopup::kPageCount] = {"GUIDE_CONTROL", "GUIDE_ITEM", "GUIDE_UPGRADE"};

template <size_t N>
void FillDescriptions(const std::array<engine::Ref<engine::Text>, N>& texts, const char* prefix)
{
    // Phrase keys count from 1: the first item text uses "GUIDE_ITEM_DESCRIPTION1".
    for (size_t i = 0; i < N; ++i)
        LobbyWidget::SetText(texts[i], LobbyWidget::Phrase(std::string(prefix) + std::to_string(i + 1)));
}

} // namespace

void GuidePopup::Awake()
{
    UIScreen::Awake();
    LobbyWidget::SetText(txtTitle, LobbyWidget::Phrase("GUIDE_TITLE"));
    FillDescriptions(control_descript, "GUIDE_CONTROL_DESCRIPTION");
    FillDescriptions(item_descript, "GUIDE_ITEM_DESCRIPTION");
    FillDescriptions(upgrade_descript, "GUIDE_UPGRADE_DESCRIPTION");
}

void GuidePopup::SetPage(TAB_TYPE tab)
{
    // The clamp keeps an out-of-range tab from indexing past the page arrays.
    const int32_t index = engine::Mathf::Clamp(static_cast<int>(tab), 0, kPageCount - 1);
    currentTab = static_cast<TAB_TYPE>(index);
    for (int32_t i = 0; i < kPageCount; ++i)
        if (rtfPages[static_cast<size_t>(i)])
            rtfPages[static_cast<size_t>(i)]->gameObject()->SetActive(i == index);
    // The content takes the open page's height, so the scroll range fits that page and not the one
    // before.
    if (scrollRect)
        if (engine::RectTransform* content = scrollRect->content(); content && rtfPages[static_cast<size_t>(index)])
            content->SetHeight(rtfPages[static_cast<size_t>(index)]->rect().height);
    if (scrollArea)
        scrollArea->SetHeight(currentTab == TAB_TYPE::CONTROL ? kControlAreaHeight : kOtherAreaHeight);
    if (scrollRect) {
        // Leftover scrolling is stopped first so it can't carry the new page away from its top,
        // which is position 1.
        scrollRect->StopMovement();
        scrollRect->SetVerticalNormalizedPosition(1.0f);
    }
    LobbyWidget::SetText(txtPage, LobbyWidget::Phrase(kPagePhrases[index]));
}

void GuidePopup::ChangeTab(bool bRight)
{
    const int32_t next = engine::Mathf::Clamp(static_cast<int>(currentTab) + (bRight ? 1 : -1), 0, kPageCount - 1);
    // At either end the clamp gives back the current page; returning here keeps the reader's
    // scroll position, which SetPage would reset.
    if (next == static_cast<int32_t>(currentTab))
        return;
    SetPage(static_cast<TAB_TYPE>(next));
}

} // namespace zib
