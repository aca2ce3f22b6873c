/*
 * Decides which free-coin offers are listed and grants each id once. A loaded table passes through
 * CheckRows, then SetData keeps the available rows whose ids are absent from the stored list. Get
 * looks the id up in that same list, adds the reward to the inventory and appends the id. The
 * stored text is therefore the shared state: the listing and the grant both rely on it, and
 * DataClear leaves it alone.
 */
#include "data/store/EarnCoinManager.hpp"

#include "engine/net/HttpClient.hpp"

#include "data/prefs/PlayerPrefsString.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/item/Inventory.hpp"
#include "engine/core/Log.hpp"
#include "library/util/EnumNames.hpp"

namespace zib {

namespace {

// Every entry between the delimiters, empty ones included: an offer's id is
// compared with each entry whole.
bool ListHolds(std::string_view list, std::string_view id)
{
    // Whole entries are compared, so a part of an id does not match: in "10,2" the id "1" is
    // compared with "10", then start moves to 3 and it is compared with "2", giving false.
    size_t start = 0;
    for (;;) {
        size_t end = list.find(EarnCoinManager::kIdDelimiter, start);
        if (list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start) == id)
            return true;
        if (end == std::string_view::npos)
            return false;
        // The step of 1 is the length of kIdDelimiter. After a trailing comma start equals the
        // list's size, which substr accepts, giving one last empty entry.
        start = end + 1;
    }
}

} // namespace

std::optional<int32_t> EarnCoinManager::RewardItem(const EarnCoinData& offer)
{
    std::optional<ITEM_PREDEFINED_ID> id = EnumNames::Parse(offer.RewardItemID, kItemPredefinedIdNames, true);
    if (!id)
        return std::nullopt;
    return static_cast<int32_t>(*id);
}

bool EarnCoinManager::IsOpenableUri(std::string_view uri)
{
    // The same schemes the HTTP client and the browser opener accept.
    std::string_view scheme = HttpClient::AllowedScheme(uri);
    if (scheme.empty())
        return false;
    std::string_view rest = uri.substr(scheme.size() + 3);
    if (rest.empty() || rest.front() == '/')
        return false;
    // The cast keeps bytes of 0x80 and above out of the control range; as a signed char they would
    // be negative and count as below the blank.
    for (char c : uri)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F || c == '"')
            return false;
    return true;
}

TableResult EarnCoinManager::CheckRows(const CSV2Class<EarnCoinData>& rows)
{
    // Rows with any Available value are checked, and the first bad cell rejects the table.
    // Repeated ids pass; taking one such offer marks them all as taken.
    const auto& all = rows.All();
    for (size_t i = 0; i < all.size(); ++i) {
        const EarnCoinData& row = all[i];
        const int line = rows.LineOf(i);
        // An id that the stored list cannot hold apart would be offered, and paid, again.
        if (row.ID.empty())
            return TableResult::Fail(line, rows.ColumnOf("ID"), "the offer id is empty");
        if (row.ID.find(kIdDelimiter) != std::string::npos)
            return TableResult::Fail(line, rows.ColumnOf("ID"),
                                     StrCat("the offer id \"", row.ID, "\" holds a comma, which the list of taken offers uses"));
        // Item 0 converts without an error but stands for no reward, so it is refused apart from a
        // cell that does not parse.
        std::optional<int32_t> item = RewardItem(row);
        if (!item || *item == 0)
            return TableResult::Fail(line, rows.ColumnOf("RewardItemID"),
                                     StrCat("\"", row.RewardItemID, "\" is not an item to reward"));
        if (row.RewardItemCount < 1)
            return TableResult::Fail(line, rows.ColumnOf("RewardItemCount"), "an offer rewards at least one");
        // The store opens this link as it stands; only web addresses may leave the game.
        if (!IsOpenableUri(row.URI))
            return TableResult::Fail(line, rows.ColumnOf("URI"),
                                     StrCat("\"", row.URI, "\" is not an http or https address"));
    }
    return TableResult::Ok();
}

PlayerPrefsString& EarnCoinManager::Stored()
{
    // Created on first use, so Get also works before a table was loaded.
    if (!m_ppstrAlreadyGetIDList)
        m_ppstrAlreadyGetIDList = PlayerPrefsString::Create(PlayerPrefsKey::EARNCOIN_ALREADY_GET_ID_LIST, "");
    return *m_ppstrAlreadyGetIDList;
}

const std::string& EarnCoinManager::AlreadyGetIDListString() const
{
    // A const method cannot create the stored value, so until then the reference returned is to
    // this static empty string.
    static const std::string kEmpty;
    return m_ppstrAlreadyGetIDList ? m_ppstrAlreadyGetIDList->Value() : kEmpty;
}

bool EarnCoinManager::IsAlreadyGet(std::string_view id) const
{
    const std::string& list = AlreadyGetIDListString();
    // An empty list would be read as one empty entry and so match an empty id; the check prevents
    // that.
    return !list.empty() && ListHolds(list, id);
}

void EarnCoinManager::SetData(std::vector<EarnCoinData> rows)
{
    // A new stored value each load: after a cloud load it reads the restored text.
    m_ppstrAlreadyGetIDList = PlayerPrefsString::Create(PlayerPrefsKey::EARNCOIN_ALREADY_GET_ID_LIST, "");
    // The stored list is renewed before this point because the filter below reads it through
    // IsAlreadyGet. Clearing ends every reference taken from EarnCoinDataArray.
    m_aData.clear();
    for (EarnCoinData& row : rows)
        if (row.Available == 1 && !IsAlreadyGet(row.ID))
            m_aData.push_back(std::move(row));
}

bool EarnCoinManager::Get(const EarnCoinData& offer)
{
    // Must come before IsAlreadyGet, which sees an empty list while no stored value exists and
    // would let a taken offer be granted again.
    PlayerPrefsString& stored = Stored();
    if (IsAlreadyGet(offer.ID)) {
        Log::Warning("free-coin offer \"", offer.ID, "\" was already taken");
        return false;
    }
    std::optional<int32_t> item = RewardItem(offer);
    if (!item) {
        Log::Error("free-coin offer \"", offer.ID, "\" rewards no item: \"", offer.RewardItemID, "\"");
        return false;
    }
    Inventory::Instance().AddItem(*item, offer.RewardItemCount);
    const std::string& list = stored.Value();
    // The first id is stored bare and later ones follow a comma: "a", then "a,b". No empty entry
    // arises in front.
    stored.SetValue(list.empty() ? offer.ID : StrCat(list, kIdDelimiter, offer.ID));
    return true;
}

} // namespace zib
