/*
 * Builds the country rows by cloning a hidden template into the scroll panel, once, however often
 * the popup opens.
 */
#include "ui/setting/CountryList.hpp"

#include <string>

#include "data/content/CountryDataManager.hpp"
#include "ui/setting/CountryItem.hpp"
#include "ui/setting/VScrollPanelManager.hpp"

namespace zib {

void CountryList::Init()
{
    if (m_bInit)
        return;
    m_bInit = true;
    SetData();
}

void CountryList::SetData()
{
    if (!i_objCountryListPanel || !i_objCountryItem)
        return;
    i_objCountryItem->SetActive(false);
    // Empties the panel first, so a direct second call replaces the rows instead of doubling them.
    i_objCountryListPanel->RemoveAll();
    const auto& countries = CountryDataManager::Instance().CountryDataArray();
    for (size_t i = 0; i < countries.size(); ++i) {
        GameObject* row = engine::Instantiate(i_objCountryItem.get());
        row->SetName("Country" + std::to_string(i));
        i_objCountryListPanel->AddItem(row);
        // Index 0 is row 1, so even indexes take the odd colour.
        if (auto* item = row->GetComponent<CountryItem>())
            item->SetData(countries[i], i % 2 == 0);
    }
}

} // namespace zib
