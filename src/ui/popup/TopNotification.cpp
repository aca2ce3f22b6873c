#include "ui/popup/TopNotification.hpp"

#include "data/content/ItemDataManager.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zib {

engine::RectTransform* TopNotification::Rect() const { return engine::RectTransform::Of(transform()); }

Sprite TopNotification::ItemIcon(int32_t itemId)
{
    const auto item = ItemDataManager::Instance().GetById(itemId);
    return item ? item->IconSprite() : Sprite();
}

} // namespace zib
