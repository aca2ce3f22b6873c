#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/CSV2Class.hpp"
#include "data/store/EarnCoinData.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

class PlayerPrefsString;

// The store's free-coin offers: the rows of the earn-coin table that are
// available and not yet taken. The ids of taken offers are stored, joined by
// ",", so a taken offer is never listed or granted again.
class EarnCoinManager : public engine::Singleton<EarnCoinManager> {
    friend class engine::Singleton<EarnCoinManager>;
public:
    static constexpr std::string_view kIdDelimiter = ",";


    // Rows a table may hold: every id free of the delimiter (such an id could
    // never be told apart in the stored list, so its reward could be taken
    // again) and not empty, every reward an item name or number with a count
    // of 1 or more, every link an http or https address.
    static TableResult CheckRows(const CSV2Class<EarnCoinData>& rows);

    // Lists the offers, reading the stored ids at this moment (after a cloud
    // load, the restored ones).
    void SetData(std::vector<EarnCoinData> rows);
    // Empties the listed offers.
    void DataClear() { m_aData.clear(); }

    const std::vector<EarnCoinData>& EarnCoinDataArray() const { return m_aData; }
    const std::string& AlreadyGetIDListString() const;
    bool IsAlreadyGet(std::string_view id) const;

    // Grants the offer and records its id. False, with nothing granted, for
    // an offer already taken or one whose reward is not an item.
    bool Get(const EarnCoinData& offer);

    // The reward item of an offer, or none when the cell names no item.
    static std::optional<int32_t> RewardItem(const EarnCoinData& offer);
    // An http or https address with a host and no blanks or control characters.
    static bool IsOpenableUri(std::string_view uri);

private:
    EarnCoinManager() = default;

    PlayerPrefsString& Stored();

    std::shared_ptr<PlayerPrefsString> m_ppstrAlreadyGetIDList;
    std::vector<EarnCoinData> m_aData;
};

} // namespace zib
