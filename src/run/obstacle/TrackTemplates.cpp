/*
 * Turns a template's name into its kind and gives its root object the matching track component.
 * AttachComponents asks KindOf for the kind, picks the component class by name or kind, stores the
 * kind in m_type and adds a TriggerAnimation to trackside pieces.
 */
#include "run/obstacle/TrackTemplates.hpp"

#include "data/content/PatternItemDataManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "run/object/ZibInGameItem.hpp"
#include "run/object/ZibInGameObject.hpp"
#include "run/obstacle/Airplane.hpp"
#include "run/obstacle/Bus.hpp"
#include "run/obstacle/TriggerAnimation.hpp"

namespace zib::TrackTemplates {

namespace {

using T = ZibInGameObjectType;

bool IsPickup(T type)
{
    switch (type) {
    case T::CashItem: case T::Coin: case T::BigCoin: case T::Magnet: case T::Jetpack: case T::Shoes:
    case T::DailyItem: case T::GoldPocket: case T::STAR: case T::RandomBox: case T::Spring: case T::WeeklyItem:
    case T::DoubleScore: case T::CatBox:
        return true;
    default:
        return false;
    }
}

bool IsTrackside(T type)
{
    switch (type) {
    case T::FE: case T::FN: case T::FL: case T::FR: case T::FB: case T::FB2: case T::DropB:
    case T::SignL: case T::SignR: case T::Sewer: case T::SewerUp:
        return true;
    default:
        return false;
    }
}

} // namespace

ZibInGameObjectType KindOf(std::string_view name)
{
    // The fixed names are tested before the pattern table, so a table entry with the same prefab
    // name cannot change their kind. Within the table the first match wins.
    if (name == "Coin")
        return T::Coin;
    if (name == "CoinSet")
        return T::CoinSet;
    if (name == "Bus.Old")
        return T::OldBus;
    if (name == "BusHead" || name == "Bus")
        return T::ShiftBus;
    if (name == "BusStatic")
        return T::BusStatic;
    if (name == "Raft")
        return T::Bus;
    for (const auto& [cell, item] : PatternItemDataManager::Instance().PatternItems())
        if (item.prefabName == name)
            return item.type;
    return T::None;
}

ZibInGameObject* AttachComponents(GameObject* root, std::string_view name)
{
    if (!root)
        return nullptr;
    // A root that already has a track object keeps it as it is, m_type included, so a repeated
    // call adds nothing.
    if (ZibInGameObject* existing = root->GetComponent<ZibInGameObject>())
        return existing;
    T kind = KindOf(name);
    ZibInGameObject* obj = nullptr;
    // Buses are chosen by name because their kinds differ: "Raft" is Bus, "BusHead" is ShiftBus,
    // and both need the Bus component.
    if (name == "Bus.Old" || name == "BusHead" || name == "Bus" || name == "BusStatic" || name == "Raft") {
        Bus* bus = root->AddComponent<Bus>();
        if (name == "BusHead")
            bus->m_headAnimator = Animator::FindFirst(root);
        obj = bus;
    } else if (kind == T::Airplane_Up || kind == T::Airplane_Drop) {
        // DailyItem also counts as a pickup, so its own branch has to stand before the IsPickup
        // test or it would get the plain item.
        obj = root->AddComponent<Airplane>();
    } else if (kind == T::DailyItem) {
        obj = root->AddComponent<ZibInGameItemAlphabet>();
    } else if (IsPickup(kind)) {
        obj = root->AddComponent<ZibInGameItem>();
    } else {
        // Unknown names land here too and get a plain track object of kind None.
        obj = root->AddComponent<ZibInGameObject>();
    }
    obj->m_type = kind;
    if (IsTrackside(kind) && !root->GetComponent<TriggerAnimation>())
        root->AddComponent<TriggerAnimation>();
    return obj;
}

} // namespace zib::TrackTemplates
