#include "ui/popup/TopNotification.hpp"

#include "data/content/ItemDataManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "run/resources/ResourceManager.hpp"

namespace zib {

engine::RectTransform* TopNotification::Rect() const { return engine::RectTransform::Of(transform()); }

Sprite TopNotification::ItemIcon(int32_t itemId)
{
    // The item table's icon, by the item's id name.
    return ItemDataManager::Instance().GetById(itemId) ? ResourceManager::Instance().GetIcon(itemId) : Sprite();
}

} // namespace zib
