/*
 * Keeps one table of borrowed vehicle models, keyed by the text of the vehicle id, so that each of
 * them can be found again and given back. Take fills the table and stands the model in its item,
 * the lookups read it by id or by pointer, and ReleaseAll empties it.
 */
#include "ui/lobby/character/HeldVehicleModels.hpp"

#include <algorithm>
#include <utility>

#include "data/content/VehicleData.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "library/util/NumberText.hpp"
#include "run/resources/ResourceManager.hpp"
#include "ui/lobby/character/CenterSelectItem.hpp"

namespace zib {

void HeldVehicleModels::PlaceIn(GameObject* model, CenterSelectItem* item, engine::Vector3 localAngles)
{
    if (!model || !item)
        return;
    engine::Transform* t = model->transform();
    t->SetLocalRotation(engine::Quaternion::Euler(localAngles));
    item->PlaceModel(model);
    // Position and scale come last, so the model ends at its parent's origin at full size whatever
    // it had before.
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalScale(engine::Vector3::one());
}

GameObject* HeldVehicleModels::Take(const void* requester, int32_t id, CenterSelectItem* item, engine::Vector3 localAngles)
{
    GameObject* model = ResourceManager::Instance().AcquireUIVehicleModel(requester, id, 0);
    if (!model)
        return nullptr;
    // Recorded before it is placed: with a null item the model is still held, and ReleaseAll still
    // returns it.
    m_models[VehicleDataManager::VehicleIDString(id)] = model;
    PlaceIn(model, item, localAngles);
    return model;
}

void HeldVehicleModels::ReleaseAll(const void* requester)
{
    // The table is emptied before the first release, so a lookup made meanwhile finds nothing
    // held.
    const auto held = std::exchange(m_models, {});
    if (!ResourceManager::HasInstance())
        return;
    for (const auto& [id, model] : held)
        if (model)
            ResourceManager::Instance().ReleaseVehicleModel(requester, model.get());
}

std::vector<std::shared_ptr<VehicleData>> HeldVehicleModels::RowsById()
{
    std::vector<std::shared_ptr<VehicleData>> rows = VehicleDataManager::Instance().GetVehicleDataList();
    // Null rows must go first, since the comparison reads ID through both pointers.
    std::erase(rows, nullptr);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->ID < b->ID; });
    return rows;
}

GameObject* HeldVehicleModels::Find(int32_t id) const
{
    auto it = m_models.find(VehicleDataManager::VehicleIDString(id));
    return it == m_models.end() ? nullptr : it->second.get();
}

bool HeldVehicleModels::Holds(const GameObject* model) const { return IdOf(model) >= 0; }

// Searches by pointer; -1 stands for null, for a model not held and for a key that is no number.
int32_t HeldVehicleModels::IdOf(const GameObject* model) const
{
    if (!model)
        return -1;
    for (const auto& [id, held] : m_models)
        if (held.get() == model)
            return NumberText::ParseInt32(id).value_or(-1);
    return -1;
}

} // namespace zib
