/*
 * Builds the package rows and holds the date from which their sale windows are counted. The date
 * sits in a static pointer shared by all lists, and each EventProductItem reads it back through
 * EventProductRegisterDateTime while it is being bound.
 */
#include "ui/store/EventProductList.hpp"

#include "data/constant/PlayerPrefsKey.hpp"
#include "data/store/ProductDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "library/util/GameObjectTool.hpp"
#include "ui/store/EventProductItem.hpp"

namespace zib {

DateTime EventProductList::EventProductRegisterDateTime()
{
    return m_ppdtEventProductRegisterDateTime ? m_ppdtEventProductRegisterDateTime->Value() : DateTime::UtcNow();
}

void EventProductList::SetData(engine::Transform* holder)
{
    m_tfmHolder = holder;
    // Has to come before the rows: binding a row works out its window from this date. With the
    // pointer still empty the date would be the present moment, and a 60-minute package would seem
    // to have its full hour left.
    m_ppdtEventProductRegisterDateTime =
        PlayerPrefsDateTime::Create(PlayerPrefsKey::EVENT_PRODUCT_REGISTER_DATETIME, DateTime::UtcNow());
    if (i_objSource_EventProductItem)
        i_objSource_EventProductItem->SetActive(false);
    for (const auto& set : ProductDataManager::Instance().GetEventProductList()) {
        GameObject* row = GameObjectTool::CreateAndAttach(i_objSource_EventProductItem.get(), holder, true);
        auto* item = row ? row->GetComponent<EventProductItem>() : nullptr;
        // The rows share one template, so a failed copy ends the list instead of being tried again
        // for each package.
        if (!item)
            break;
        row->SetName("Package" + std::to_string(set->ID()));
        item->SetData(set);
    }
}

} // namespace zib
