#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "data/item/ItemPredefinedId.hpp"
#include "data/prefs/PlayerPrefsLong.hpp"
#include "data/prefs/PlayerPrefsString.hpp"
#include "data/item/InventoryEventManager.hpp"
#include "data/item/Item.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// Everything the player owns that is counted: coins, keys, tickets, upgrade
// levels, boxes, the weekly item. Fourteen well-known items keep their counts
// in stored values of their own; every other item lives in the stored item
// list. Adds and consumes tell the per-item listeners; consumes also reach
// the progress router and, for currencies, may ask for a cloud save.
//
// Created on first access, which must come after the item table has loaded;
// the restart's DataClear drops it with its listeners, and the next access
// rebuilds it from the stored values.
class Inventory : public engine::Singleton<Inventory> {
    friend class engine::Singleton<Inventory>;
public:
    static void DataClear();

    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    InventoryEventManager& EventManager() { return *m_eventManager; }

    // Builds the inventory once; later calls do nothing.
    void Init();
    bool IsInitComplete() const { return m_bInitComplete; }

    // None when the id is not owned.
    std::shared_ptr<Item> GetItem(int32_t id) const;
    std::shared_ptr<Item> GetItem(ITEM_PREDEFINED_ID id) const { return GetItem(static_cast<int32_t>(id)); }
    // 0 when not owned.
    int64_t GetItemCount(int32_t id) const;
    int64_t GetItemCount(ITEM_PREDEFINED_ID id) const { return GetItemCount(static_cast<int32_t>(id)); }

    // Adds count (1 when not given) and, with dispatchEvent, tells the ADD
    // listeners. A count of 0 or less is refused (false, logged): table cells
    // reach here, and a negative add would take from the balance unchecked.
    bool AddItem(int32_t id, int64_t count = 1, bool dispatchEvent = true);
    bool AddItem(ITEM_PREDEFINED_ID id, int64_t count = 1, bool dispatchEvent = true)
    {
        return AddItem(static_cast<int32_t>(id), count, dispatchEvent);
    }

    // True when the items were there and are now consumed, false when nothing
    // changed (not owned, too few, or a count of 0 or less, which would
    // otherwise add). The one-argument form consumes 1 and may ask for a
    // cloud save.
    bool ConsumeItem(int32_t id) { return ConsumeItem(id, 1, true); }
    bool ConsumeItem(ITEM_PREDEFINED_ID id) { return ConsumeItem(static_cast<int32_t>(id)); }
    bool ConsumeItem(int32_t id, int64_t count, bool saveCloudData) { return ConsumeItem(GetItem(id), count, saveCloudData); }
    bool ConsumeItem(ITEM_PREDEFINED_ID id, int64_t count, bool saveCloudData)
    {
        return ConsumeItem(static_cast<int32_t>(id), count, saveCloudData);
    }
    bool ConsumeItem(const std::shared_ptr<Item>& item, int64_t count, bool saveCloudData);

    // The start-up items with a count above 0, by display order (ties keep
    // the order in which the items were added).
    std::vector<std::shared_ptr<Item>> GetStartingPointItemList() const;

    // The one-time event products bought, kept as "3,12,".
    void AddEventProduct(int32_t id);
    bool HasEventProduct(int32_t id) const;

    // The separator of the event product list.
    static constexpr std::string_view multipleIDsDelimiterCharList = ",";

private:
    Inventory();

    void AddPrefLongItem(ITEM_PREDEFINED_ID id, std::string_view key, int64_t defaultValue,
                         std::shared_ptr<PlayerPrefsLong>& field);
    void RegisterItem(const std::shared_ptr<Item>& item, bool csvSync);
    void RemoveItem(const std::shared_ptr<Item>& item);
    void LoadItemList();
    void SaveItemList();
    bool IsCsvSync(const Item& item) const;


    std::map<int32_t, std::shared_ptr<Item>> m_itemById;
    // Insertion-ordered sets.
    std::vector<std::shared_ptr<Item>> m_gameStartupItemList;
    std::vector<std::shared_ptr<Item>> m_csvSyncItemList;

    std::shared_ptr<PlayerPrefsLong> m_pplCoin;
    std::shared_ptr<PlayerPrefsLong> m_pplKey;
    std::shared_ptr<PlayerPrefsLong> m_pplRide;
    std::shared_ptr<PlayerPrefsLong> m_pplMegaHeadStart;
    std::shared_ptr<PlayerPrefsLong> m_pplObtain2XStart;
    std::shared_ptr<PlayerPrefsLong> m_pplRideTimeBooster;
    std::shared_ptr<PlayerPrefsLong> m_pplRideCooltimeReducer;
    std::shared_ptr<PlayerPrefsLong> m_pplUpgradeBooster;
    std::shared_ptr<PlayerPrefsLong> m_pplUpgradeShoes;
    std::shared_ptr<PlayerPrefsLong> m_pplUpgradeVacuumCleaner;
    std::shared_ptr<PlayerPrefsLong> m_pplUpgradeCatbox;
    std::shared_ptr<PlayerPrefsLong> m_pplUpgradeObtain2X;
    std::shared_ptr<PlayerPrefsLong> m_pplCoin2XObtain;
    std::shared_ptr<PlayerPrefsLong> m_pplScoreMultiplier;
    std::shared_ptr<PlayerPrefsString> m_ppstrNotPredefinedItemList;
    std::shared_ptr<PlayerPrefsString> m_pplEventProductsByID;

    std::unique_ptr<InventoryEventManager> m_eventManager;
    bool m_bInitComplete = false;
    bool m_loadingItemList = false;
};

} // namespace zib
