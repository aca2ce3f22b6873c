// The purchases of ProductDataManager: what the store, the lobby's tabs and
// the run's shop pay for, and what they grant.
#include <optional>

#include "data/content/CostumeDataManager.hpp"
#include "data/store/MysteryBoxManager.hpp"
#include "data/store/ProductDataManager.hpp"
#include "data/content/ToyDataManager.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "data/hooks/ICloudSave.hpp"
#include "data/item/CharacterInventory.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/ToyInventory.hpp"
#include "data/item/VehicleInventory.hpp"
#include "data/item/VehicleState.hpp"
#include "engine/core/Log.hpp"

namespace zib {

namespace {

// The inventory entry that pays, and what being short of it is called.
struct Currency {
    ITEM_PREDEFINED_ID item;
    BUY_RESULT_TYPE shortage;
};

std::optional<Currency> CurrencyOf(int32_t paymentType)
{
    switch (static_cast<ITEM_PREDEFINED_ID>(paymentType)) {
    case ITEM_PREDEFINED_ID::PEANUT:
        return Currency{ITEM_PREDEFINED_ID::PEANUT, BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_KEY};
    case ITEM_PREDEFINED_ID::COIN:
        return Currency{ITEM_PREDEFINED_ID::COIN, BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_COIN};
    default:
        return std::nullopt;
    }
}

// Takes the price, or nothing on a shortfall. A free purchase pays nothing
// (the inventory consumes positive counts only); a negative price is no
// price at all.
BUY_RESULT_TYPE Pay(int32_t paymentType, int64_t price, bool saveCloudData)
{
    std::optional<Currency> currency = CurrencyOf(paymentType);
    if (!currency || price < 0)
        return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
    if (price > 0 && !Inventory::Instance().ConsumeItem(currency->item, price, saveCloudData))
        return currency->shortage;
    return BUY_RESULT_TYPE::SUCCESS;
}

// No prerequisite item, or exactly its required count held: an upgrade level
// is for sale only while the player holds the level below it.
bool PrerequisiteHolds(const ProductData& product)
{
    const int32_t prerequisite = product.PrerequisiteItemID();
    return prerequisite <= 0 || Inventory::Instance().GetItemCount(prerequisite) == product.PrerequisiteItemCount();
}

} // namespace

std::vector<std::shared_ptr<const ProductData>> ProductDataManager::GetList(ITEM_CATEGORY_TYPE category) const
{
    std::vector<std::shared_ptr<const ProductData>> list;
    for (const auto& product : m_productById.InOrder()) {
        if (category != ITEM_CATEGORY_TYPE::NULL_ && product->ItemData()->CategoryType != category)
            continue;
        if (!PrerequisiteHolds(*product))
            continue;
        list.push_back(product);
    }
    return list;
}

void ProductDataManager::Buy(const std::shared_ptr<const ProductData>& product, const ON_BUY_RESULT& fnCallback)
{
    auto result = [&](BUY_RESULT_TYPE r) {
        if (fnCallback)
            fnCallback(r);
    };
    if (!product)
        return result(BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT);
    // A package is sold once: paying again would grant nothing new to the record.
    if (product->IsSetProduct() && Inventory::Instance().HasEventProduct(product->ID())) {
        Log::Warning("the package ", product->ID(), " was bought already");
        return result(BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT);
    }
    // A row shown before an earlier purchase may no longer be for sale: the
    // top upgrade bought twice would lift the level past the table.
    if (!PrerequisiteHolds(*product)) {
        Log::Warning("the product ", product->ID(), " is not for sale at the current level of item ",
                     product->PrerequisiteItemID());
        return result(BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT);
    }
    const BUY_RESULT_TYPE paid = Pay(static_cast<int32_t>(product->PaymentType()), product->Price(), false);
    if (paid != BUY_RESULT_TYPE::SUCCESS)
        return result(paid);
    AddProductToInventory(*product);
    result(BUY_RESULT_TYPE::SUCCESS);
}

void ProductDataManager::AddProductToInventory(const ProductData& product)
{
    if (product.IsSetProduct()) {
        const auto& set = static_cast<const SetProductData&>(product);
        Inventory::Instance().AddEventProduct(set.ID());
        for (size_t i = 0; i < set.ItemDataList().size(); ++i)
            AddProductToInventory(set.ItemDataList()[i]->ID,
                                  static_cast<int64_t>(set.CountList()[i]) + set.BonusCountList()[i]);
    } else {
        AddProductToInventory(product.ItemData()->ID, static_cast<int64_t>(product.Count()) + product.BonusCount());
    }
    ICloudSave::RequestSaveIfOnSign();
}

void ProductDataManager::AddProductToInventory(int32_t itemId, int64_t count)
{
    if (count > 0) {
        // Every box bought is a box to open: the queue adds them to the inventory too.
        if (itemId == static_cast<int32_t>(ITEM_PREDEFINED_ID::T_RANDOM_BOX))
            MysteryBoxManager::Instance().PushMysteryBox(MysteryBoxManager::MysteryBoxType::COMMON, count);
        else
            Inventory::Instance().AddItem(itemId, count);
    }
    UserTaskManager::Instance().OnBuyItem(itemId, count);
}

BUY_RESULT_TYPE ProductDataManager::BuyCostume(int32_t characterId, int32_t costumeId)
{
    const CostumeData* costume = CostumeDataManager::Instance().GetCostumeData(characterId, costumeId);
    if (!costume)
        return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
    CharacterInventory& owned = CharacterInventory::Instance();
    if (owned.HasCostume(characterId, costumeId))
        return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
    if (costume->NeedBaseCostume && !owned.HasCostume(characterId, 0))
        return BUY_RESULT_TYPE::FAIL_NEED_BASE_COSTUME;
    const BUY_RESULT_TYPE paid = Pay(costume->PaymentType, costume->Price, false);
    if (paid != BUY_RESULT_TYPE::SUCCESS)
        return paid;
    owned.AddCostume(characterId, costumeId, true, false);
    return BUY_RESULT_TYPE::SUCCESS;
}

BUY_RESULT_TYPE ProductDataManager::BuyToy(int32_t characterId, int32_t costumeId)
{
    const ToyData* toy = ToyDataManager::Instance().GetToyData(characterId, costumeId);
    if (!toy)
        return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
    ToyInventory& owned = ToyInventory::Instance();
    if (owned.HasCostume(characterId, costumeId))
        return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
    if (toy->NeedBaseCostume && !owned.HasCostume(characterId, 0))
        return BUY_RESULT_TYPE::FAIL_NEED_BASE_COSTUME;
    const BUY_RESULT_TYPE paid = Pay(toy->PaymentType, toy->Price, true);
    if (paid != BUY_RESULT_TYPE::SUCCESS)
        return paid;
    owned.AddToy(characterId, costumeId, true, false);
    return BUY_RESULT_TYPE::SUCCESS;
}

BUY_RESULT_TYPE ProductDataManager::BuyVehicle(int32_t vehicleId, int32_t optionIndex)
{
    std::shared_ptr<VehicleData> vehicle = VehicleDataManager::Instance().GetVehicleData(vehicleId);
    if (!vehicle)
        return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
    VehicleInventory& owned = VehicleInventory::Instance();
    if (optionIndex == 0) {
        if (owned.HasVehicle(vehicleId))
            return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
    } else {
        // Slots 1 and 2 only, of an owned vehicle, and each bought once: the
        // owned list keeps three slots and would take the price for nothing.
        if (optionIndex < 1 || optionIndex >= VehicleState::MAX_OPTION_COUNT)
            return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
        std::shared_ptr<VehicleState> state = owned.GetVehicleState(vehicleId);
        if (!state || state->HasOption(optionIndex))
            return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
    }
    std::shared_ptr<const VehicleOptionData> price = vehicle->GetOption();
    if (!price)
        return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
    const BUY_RESULT_TYPE paid = Pay(static_cast<int32_t>(price->PaymentType), price->Price, false);
    if (paid != BUY_RESULT_TYPE::SUCCESS)
        return paid;
    if (optionIndex == 0)
        owned.AddVehicle(vehicleId, true, false);
    else
        owned.AddVehicleOption(vehicleId, optionIndex);
    return BUY_RESULT_TYPE::SUCCESS;
}

} // namespace zib
