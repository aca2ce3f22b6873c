#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Rebuilds a list from its template: every other child of `list` goes, the template is hidden, and each row
// gets a shown copy of it (named name + the row's id) filled by fill(item, row). The copies' `Item`s, in row
// order.
template <class Item, class Rows, class IdOf, class Fill>
std::vector<engine::Ref<Item>> RebuildFromTemplate(GameObject* list, GameObject* itemTemplate, const Rows& rows,
                                                    const char* name, IdOf idOf, Fill fill)
{
    std::vector<GameObject*> old;
    for (const auto& child : list->children())
        if (child.get() != itemTemplate)
            old.push_back(child.get());
    for (GameObject* child : old)
        engine::Destroy(child);
    std::vector<engine::Ref<Item>> items;
    if (!itemTemplate)
        return items;
    itemTemplate->SetActive(false);
    for (const auto& row : rows) {
        GameObject* copy = engine::Instantiate(itemTemplate, list->transform());
        copy->SetName(name + std::to_string(idOf(row)));
        auto* item = copy->template GetComponent<Item>();
        if (!item)
            continue;
        fill(*item, row);
        copy->SetActive(true);
        copy->transform()->SetLocalScale(engine::Vector3::one());
        copy->transform()->SetLocalPosition(engine::Vector3::zero());
        items.emplace_back(item);
    }
    return items;
}

} // namespace zib
