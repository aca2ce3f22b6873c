/*
 * Hides the row template, then copies it under the holder for each offer that is not yet taken and
 * binds the copy to its offer. SetData only adds rows, so a caller that builds the list again has
 * to clear the holder first.
 */
#include "ui/store/EarnCoinList.hpp"

#include "data/store/EarnCoinManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "library/util/GameObjectTool.hpp"
#include "ui/store/EarnCoinItem.hpp"

namespace zib {

void EarnCoinList::SetData(engine::Transform* holder)
{
    if (i_objItemSource)
        i_objItemSource->SetActive(false);
    const EarnCoinManager& offers = EarnCoinManager::Instance();
    for (const EarnCoinData& offer : offers.EarnCoinDataArray()) {
        // Taken since the table was read (this session): not offered again.
        if (offers.IsAlreadyGet(offer.ID))
            continue;
        GameObject* row = GameObjectTool::CreateAndAttach(i_objItemSource.get(), holder, true);
        auto* item = row ? row->GetComponent<EarnCoinItem>() : nullptr;
        // Each row comes from the same template, so if one copy lacks the component the next would
        // too, and the loop ends.
        if (!item)
            break;
        row->SetName("Offer" + offer.ID);
        item->SetData(offer);
    }
}

} // namespace zib
