/*
 * Builds a vertical scroll list out of two nodes: a view that catches drags and clips, and a
 * content node inside it whose height follows its rows.
 */
#include "ui/frame/ScrollList.hpp"

#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "ui/frame/UINode.hpp"

namespace zib::ScrollList {

Parts Vertical(GameObject* parent, std::string_view name, const engine::UiRect& rect, float spacing, float paddingTop)
{
    Parts parts;
    parts.view = UINode::Node(parent, name, rect);
    // Clear but hit: a drag anywhere in the list scrolls it.
    parts.view->AddComponent<Image>()->SetColor(engine::Color::clear());
    parts.view->AddComponent<engine::RectMask2D>();
    // Anchored to the view's top edge across its full width with a top pivot, so added rows extend
    // the content downwards while its top stays put.
    engine::UiRect contentRect;
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.size = {0, 0};
    parts.content = UINode::Node(parts.view, "Content", contentRect);
    auto* column = parts.content->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(spacing);
    column->SetChildAlignment(engine::TextAnchor::UpperCenter);
    engine::RectOffset padding;
    padding.top = static_cast<int>(paddingTop);
    padding.bottom = static_cast<int>(paddingTop);
    column->SetPadding(padding);
    // The height starts at 0 and then follows the column's preferred height: three rows of 100
    // with spacing 10 and padding 8 give 336.
    parts.content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    parts.scroll = parts.view->AddComponent<engine::ScrollRect>();
    parts.scroll->SetContent(engine::RectTransform::Of(parts.content->transform()));
    parts.scroll->SetHorizontal(false);
    return parts;
}

} // namespace zib::ScrollList
