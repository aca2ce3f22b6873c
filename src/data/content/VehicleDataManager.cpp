/*
 * Joins two tables that may arrive in either order: vehicle rows supply the options and name rows
 * supply the display strings. SetData first parses every row into a local list, then merges the
 * options into the held vehicles, and finally applies name rows that were waiting. The map finds a
 * vehicle by id while m_order remembers first appearance, so both must be filled and cleared
 * together.
 */
#include "data/content/VehicleDataManager.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/DisplayStringRows.hpp"
#include "data/content/VehicleDataFromCSV.hpp"
#include "engine/core/Log.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

TableResult VehicleDataManager::SetData(std::string_view strCSV)
{
    Log::Info("Vehicle Data Loaded : ", strCSV);
    CSV2Class<VehicleDataFromCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;

    // Collected apart from the members so that a bad payment or skill cell returns before any held
    // vehicle has changed.
    std::vector<std::shared_ptr<VehicleOptionData>> options;
    const auto& rows = reader.All();
    for (size_t i = 0; i < rows.size(); ++i) {
        const VehicleDataFromCSV& row = rows[i];
        auto option = std::make_shared<VehicleOptionData>();
        option->VehicleID = row.VehicleID;
        option->PrefabUIModelFile = row.PrefabUIModelFile;
        option->PrefabGameModelFile = row.PrefabGameModelFile;
        option->Price = row.Price;
        option->UIPositionY = row.UIPostionY;
        option->UIScale = row.UIScale;
        std::optional<ITEM_PREDEFINED_ID> payment = EnumNames::Parse(row.PaymentType, kItemPredefinedIdNames, true);
        if (!payment)
            return TableResult::Fail(reader.LineOf(i), reader.ColumnOf("PaymentType"),
                                     StrCat("\"", row.PaymentType, "\" is not an item name or number"));
        option->PaymentType = *payment;
        // An empty cell skips the parse and keeps the default VehicleSkillType::Null instead of
        // failing the table.
        if (!row.Skills.empty()) {
            std::optional<VehicleSkillType> skill = EnumNames::Parse(row.Skills, kVehicleSkillTypeNames);
            if (!skill)
                return TableResult::Fail(reader.LineOf(i), reader.ColumnOf("Skills"),
                                         StrCat("\"", row.Skills, "\" is not a vehicle skill"));
            option->SkillType = *skill;
        }
        options.push_back(std::move(option));
    }

    for (auto& option : options) {
        auto it = m_dicVehicleData.find(option->VehicleID);
        // Only a new id creates a vehicle and extends m_order. Rows with ids 5, 2, 5 give the
        // order 5, 2, and vehicle 5 ends with the third row's option.
        if (it == m_dicVehicleData.end()) {
            it = m_dicVehicleData.emplace(option->VehicleID, std::make_shared<VehicleData>(option->VehicleID)).first;
            m_order.push_back(option->VehicleID);
        }
        // The VehicleData object itself survives a reload, so its name and the pointers callers
        // hold stay valid while the option changes.
        it->second->SetOption(std::move(option));
    }
    if (!m_displayStringCSVList.empty()) {
        // The rows are moved out first because ApplyDisplayString takes them by reference and
        // clears m_displayStringCSVList before it returns; passing the member itself would alias
        // the two.
        std::vector<DisplayStringCSV> waiting = std::move(m_displayStringCSVList);
        m_displayStringCSVList.clear();
        ApplyDisplayString(waiting);
    }
    return TableResult::Ok();
}

void VehicleDataManager::DataClear()
{
    m_dicVehicleData.clear();
    m_order.clear();
    m_displayStringCSVList.clear();
}

std::shared_ptr<VehicleData> VehicleDataManager::GetVehicleData(int32_t vehicleId) const
{
    auto it = m_dicVehicleData.find(vehicleId);
    return it == m_dicVehicleData.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<VehicleData>> VehicleDataManager::GetVehicleDataList() const
{
    std::vector<std::shared_ptr<VehicleData>> list;
    list.reserve(m_order.size());
    // at() finds each id because m_order gains an id only when the map does, and DataClear empties
    // both.
    for (int32_t id : m_order)
        list.push_back(m_dicVehicleData.at(id));
    return list;
}

std::string VehicleDataManager::VehicleIDString(int32_t vehicleId) { return StrCat(vehicleId); }

void VehicleDataManager::ApplyDisplayString(const std::vector<DisplayStringCSV>& rows)
{
    if (rows.empty() || WaitForTable(m_displayStringCSVList, !m_dicVehicleData.empty(), rows))
        return;
    ApplyDisplayStringRows(rows, NumberText::ParseInt32, [this](int32_t id, std::string_view text) {
        // A name whose id matches no vehicle is dropped here, not kept for a later vehicle table.
        auto it = m_dicVehicleData.find(id);
        if (it != m_dicVehicleData.end())
            it->second->DisplayString = text;
    });
    m_displayStringCSVList.clear();
}

} // namespace zib
