#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Vector3.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class CenterSelectItem;
class VehicleData;

// The vehicle models a tab borrows from the resource manager, by vehicle id text; both vehicle tabs take them
// at every opening and give them all back when they close.
class HeldVehicleModels {
public:
    // Takes vehicle `id`'s model (none when there is none) and stands it in the item's model slot at the given
    // local angles, shown.
    GameObject* Take(const void* requester, int32_t id, CenterSelectItem* item, engine::Vector3 localAngles);
    // Stands a held model in the item again (after the reveal popup gave it back).
    static void PlaceIn(GameObject* model, CenterSelectItem* item, engine::Vector3 localAngles);
    // Gives every model back.
    void ReleaseAll(const void* requester);

    // The vehicle table's rows by id, rising: both tabs show them in this order (a vehicle's place is its id).
    static std::vector<std::shared_ptr<VehicleData>> RowsById();

    GameObject* Find(int32_t id) const;
    bool Holds(const GameObject* model) const;
    int32_t IdOf(const GameObject* model) const;
    const std::map<std::string, engine::Ref<GameObject>>& models() const { return m_models; }

private:
    std::map<std::string, engine::Ref<GameObject>> m_models;
};

} // namespace zib
