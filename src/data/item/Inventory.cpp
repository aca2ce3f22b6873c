/*
 * Holds the owned items in one map by id, with two side lists: the start-up items and the items
 * written to the stored list. Init registers the well-known items first, each bound to a stored
 * value of its own, then loads the remaining rows. Adds and consumes change the item, rewrite the
 * stored list if the item belongs to it, and only then dispatch to listeners. Bought event
 * products are a separate delimited text that does not touch the items.
 */
#include "data/item/Inventory.hpp"

#include <algorithm>

#include "data/table/CSV2Class.hpp"
#include "data/content/ItemDataManager.hpp"
#include "data/prefs/StoredTextBackup.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/constant/PlayerPrefsValue.hpp"
#include "data/hooks/ICloudSave.hpp"
#include "data/item/InventoryItemCSVData.hpp"
#include "data/item/PrefLongValueItem.hpp"
#include "engine/core/Log.hpp"
#include "library/util/StringUtil.hpp"

namespace zib {

void Inventory::DataClear() { DestroyInstance(); }

Inventory::Inventory() : m_eventManager(std::make_unique<InventoryEventManager>()) { Init(); }

void Inventory::Init()
{
    if (m_bInitComplete)
        return;
    using K = PlayerPrefsKey;
    using V = PlayerPrefsValue;
    using Id = ITEM_PREDEFINED_ID;
    // These registrations must come before LoadItemList, which recognises a stray row of a
    // well-known item by finding that item already registered. Their order also settles ties in
    // GetStartingPointItemList.
    AddPrefLongItem(Id::COIN, K::COIN, V::DEFAULT_COIN, m_pplCoin);
    AddPrefLongItem(Id::S_MULTIPLY_SCORE, K::SCORE_MULTIPLIER, V::DEFAULT_SCORE_MULTIPLIER, m_pplScoreMultiplier);
    AddPrefLongItem(Id::PEANUT, K::KEY, V::DEFAULT_KEY, m_pplKey);
    AddPrefLongItem(Id::T_USE_RIDE, K::RIDE, V::DEFAULT_RIDE, m_pplRide);
    AddPrefLongItem(Id::T_MEGA_HEAD_START, K::MEGAHEAD_START, V::DEFAULT_MEGAHEAD_START, m_pplMegaHeadStart);
    AddPrefLongItem(Id::T_2X_OBTAIN_START, K::OBTAIN2X_START, V::DEFAULT_OBTAIN_2X_START, m_pplObtain2XStart);
    AddPrefLongItem(Id::T_RIDE_TIME_BOOSTER, K::RIDE_TIME_BOOSTER, V::DEFAULT_RIDE_TIME_BOOSTER, m_pplRideTimeBooster);
    AddPrefLongItem(Id::T_RIDE_COOLTIME_REDUCER, K::RIDE_COOLTIME_REDUCER, V::DEFAULT_RIDE_COOLTIME_REDUCER,
                    m_pplRideCooltimeReducer);
    AddPrefLongItem(Id::U_BOOSTER, K::UPGRADE_BOOSTER, V::DEFAULT_UPGRADE_BOOSTER, m_pplUpgradeBooster);
    AddPrefLongItem(Id::U_SHOES, K::UPGRADE_SHOES, V::DEFAULT_UPGRADE_SHOES, m_pplUpgradeShoes);
    AddPrefLongItem(Id::U_VACUUM_CLEANER, K::UPGRADE_VACUUM_CLEANER, V::DEFAULT_UPGRADE_VACUUM_CLEANER,
                    m_pplUpgradeVacuumCleaner);
    AddPrefLongItem(Id::U_CATBOX, K::UPGRADE_CATBOX, V::DEFAULT_UPGRADE_CATBOX, m_pplUpgradeCatbox);
    AddPrefLongItem(Id::U_2X_OBTAIN, K::UPGRADE_OBTAIN_2X, V::DEFAULT_UPGRADE_OBTAIN_2X, m_pplUpgradeObtain2X);
    AddPrefLongItem(Id::COIN_2X_OBTAIN, K::COIN_2X_OBTAIN, V::DEFAULT_COIN_2X_OBTAIN, m_pplCoin2XObtain);

    m_ppstrNotPredefinedItemList = PlayerPrefsString::Create(K::ITEM_LIST, V::DEFAULT_NOTPREDEFINEDITEMLIST);
    m_pplEventProductsByID = PlayerPrefsString::Create(K::EVENT_PRODUCT, "");
    LoadItemList();
    m_bInitComplete = true;
}

void Inventory::AddPrefLongItem(ITEM_PREDEFINED_ID id, std::string_view key, int64_t defaultValue,
                                std::shared_ptr<PlayerPrefsLong>& field)
{
    // The member and the item are handed the same stored value; csvSync is false below, so the
    // item stays out of the list text.
    field = PlayerPrefsLong::Create(key, defaultValue);
    const int32_t itemId = static_cast<int32_t>(id);
    auto item = std::make_shared<PrefLongValueItem>(itemId, ItemDataManager::Instance().GetById(itemId), field);
    RegisterItem(item, false);
}

// Expects an id that is not registered yet: the map entry would be replaced, but the vectors would
// keep the old item beside the new one. AddItem looks the id up first, and Init uses distinct ids.
void Inventory::RegisterItem(const std::shared_ptr<Item>& item, bool csvSync)
{
    m_itemById[item->ID()] = item;
    if (item->ConsumePlaceType() == ITEM_CONSUME_PLACE_TYPE::GAME_START_UP)
        m_gameStartupItemList.push_back(item);
    if (csvSync)
        m_csvSyncItemList.push_back(item);
}

// Undoes RegisterItem in all three containers. An item left in m_csvSyncItemList would still be
// written out by SaveItemList.
void Inventory::RemoveItem(const std::shared_ptr<Item>& item)
{
    m_itemById.erase(item->ID());
    std::erase(m_gameStartupItemList, item);
    std::erase(m_csvSyncItemList, item);
}

// Decided by the item's type, so it has to agree with the csvSync flag given to RegisterItem:
// false for a PrefLongValueItem, true for a plain Item.
bool Inventory::IsCsvSync(const Item& item) const { return dynamic_cast<const PrefLongValueItem*>(&item) == nullptr; }

void Inventory::LoadItemList()
{
    const std::string& text = m_ppstrNotPredefinedItemList->Value();
    if (text.empty())
        return;
    CSV2Class<InventoryItemCSVData> reader;
    if (TableResult r = reader.Load(text); !r) {
        // The next rewrite would drop every plain item for good.
        StoredTextBackup::Keep(PlayerPrefsKey::ITEM_LIST, text, r.error().ToString());
        return;
    }
    // One rewrite per row would only write the same list again.
    m_loadingItemList = true;
    bool stray = false;
    for (const InventoryItemCSVData& row : reader.All()) {
        // A well-known item keeps its count under its own key; adding the
        // row to it would grow the count at every start.
        if (std::shared_ptr<Item> known = GetItem(row.id); known && !IsCsvSync(*known)) {
            stray = true;
            continue;
        }
        // Going through AddItem means that a row with a count of 0 or less is refused and repeated
        // ids add up: rows "27,3" and "27,4" give one item with 7.
        AddItem(row.id, row.cnt, false);
    }
    m_loadingItemList = false;
    if (stray) {
        // The copy comes first because SaveItemList replaces the stored text, this time without
        // the stray rows.
        StoredTextBackup::Keep(PlayerPrefsKey::ITEM_LIST, text, "rows of items stored under their own keys");
        SaveItemList();
    }
}

void Inventory::SaveItemList()
{
    // The header has to match the column names that InventoryItemCSVData declares. Item 27 with a
    // count of 5 becomes the line "27,5".
    std::string text = "id,cnt\n";
    for (const auto& item : m_csvSyncItemList)
        text += StrCat(item->ID(), ',', item->Count(), '\n');
    m_ppstrNotPredefinedItemList->SetValue(text);
}

std::shared_ptr<Item> Inventory::GetItem(int32_t id) const
{
    auto it = m_itemById.find(id);
    return it == m_itemById.end() ? nullptr : it->second;
}

int64_t Inventory::GetItemCount(int32_t id) const
{
    const std::shared_ptr<Item> item = GetItem(id);
    return item ? item->Count() : 0;
}

bool Inventory::AddItem(int32_t id, int64_t count, bool dispatchEvent)
{
    if (count <= 0) {
        Log::Warning("Inventory: refused to add ", count, " of item ", id);
        return false;
    }
    std::shared_ptr<Item> item = GetItem(id);
    if (item) {
        item->AddCount(count);
    } else {
        std::shared_ptr<const ItemData> row = ItemDataManager::Instance().GetById(id);
        if (!row)
            Log::Warning("Inventory: item ", id, " has no row in the item table; kept without one");
        item = std::make_shared<Item>(id, std::move(row), count);
        RegisterItem(item, true);
    }
    // Saved before the dispatch, so listeners run with the stored list already up to date.
    if (IsCsvSync(*item) && !m_loadingItemList)
        SaveItemList();
    // Stays the last step: a listener may clear the inventory, so no member may be read after it.
    if (dispatchEvent)
        m_eventManager->Dispatch(InventoryEventType::ADD, *item, count);
    return true;
}

bool Inventory::ConsumeItem(const std::shared_ptr<Item>& item, int64_t count, bool saveCloudData)
{
    if (!item)
        return false;
    if (count <= 0) {
        Log::Warning("Inventory: refused to consume ", count, " of item ", item->ID());
        return false;
    }
    // Held for the whole call: the item may leave the map below.
    std::shared_ptr<Item> keep = item;
    if (!keep->Consume(count))
        return false;
    if (IsCsvSync(*keep)) {
        // A used-up plain item leaves the inventory: after consuming 3 of 3, GetItem returns none,
        // and a later add creates a new item at the end of the list. Well-known items stay
        // registered at 0.
        if (keep->Count() == 0)
            RemoveItem(keep);
        SaveItemList();
    }
    // A removed item is still alive through keep, so listeners can read its id and its count of 0.
    // From here on only keep and other classes are used, because a listener may destroy this
    // inventory.
    m_eventManager->Dispatch(InventoryEventType::CONSUME, *keep, count);
    UserTaskManager::Instance().OnConsumeItem(keep->ID(), count);
    // An item without a table row has category NULL_ and so does not ask for a cloud save.
    const ITEM_CATEGORY_TYPE category = keep->CategoryType();
    if (saveCloudData && (category == ITEM_CATEGORY_TYPE::GAME_CASH || category == ITEM_CATEGORY_TYPE::REAL_MONEY))
        ICloudSave::RequestSaveIfOnSign();
    return true;
}

std::vector<std::shared_ptr<Item>> Inventory::GetStartingPointItemList() const
{
    std::vector<std::shared_ptr<Item>> list;
    // Well-known items remain in this list at a count of 0, so the count is checked on each call.
    for (const auto& item : m_gameStartupItemList)
        if (item->Count() > 0)
            list.push_back(item);
    std::stable_sort(list.begin(), list.end(), [](const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) {
        return a->StartingPointDisplayOrder() < b->StartingPointDisplayOrder();
    });
    return list;
}

void Inventory::AddEventProduct(int32_t id)
{
    if (HasEventProduct(id))
        return;
    std::string text = m_pplEventProductsByID->Value();
    // A text that does not end in the separator (an older or restored one)
    // would otherwise run the last id into the new one.
    if (!text.empty() && multipleIDsDelimiterCharList.find(text.back()) == std::string_view::npos)
        text += multipleIDsDelimiterCharList;
    // With 3 already bought, adding 12 turns "3," into "3,12,"; a text of "3" gets its separator
    // above and ends up the same.
    m_pplEventProductsByID->SetValue(StrCat(text, id, multipleIDsDelimiterCharList));
}

bool Inventory::HasEventProduct(int32_t id) const
{
    // Whole pieces are compared, so 1 is not found in "12,". An empty piece after the last
    // separator cannot match, as a number is never empty text.
    const std::string wanted = StrCat(id);
    for (std::string_view piece : StringUtil::Split(m_pplEventProductsByID->Value(), multipleIDsDelimiterCharList))
        if (piece == wanted)
            return true;
    return false;
}

} // namespace zib
