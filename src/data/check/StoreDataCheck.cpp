/*
 * Checks the store tables and searches them for purchases that return more currency than they
 * cost. Run reads the product table, its phrases, the two box tables and the free-coin offers in
 * that order and returns at the first problem; once these pass, it hands the products and the
 * regular box to FindCurrencyGain. That function turns the product rows into Offers, finds the
 * best single-product rate from each currency into the other, and then values sets and boxes at
 * those rates. The rates must be complete before sets and boxes are judged, because a later row
 * may offer the better exchange.
 */
#include "data/check/StoreDataCheck.hpp"

#include <algorithm>
#include <map>

#include "data/check/DataCheckContext.hpp"
#include "data/table/DataGID.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "data/store/EarnCoinData.hpp"
#include "library/util/EnumNames.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "data/table/LoadData.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/store/ProductData.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/resources/Resources.hpp"
#include "library/util/NumberText.hpp"
#include "library/util/StringUtil.hpp"

namespace zib {

namespace {

// The item that the tables call PEANUT is the currency that the messages call keys.
constexpr int32_t kKey = static_cast<int32_t>(ITEM_PREDEFINED_ID::PEANUT);
constexpr int32_t kCoin = static_cast<int32_t>(ITEM_PREDEFINED_ID::COIN);
constexpr int32_t kBox = static_cast<int32_t>(ITEM_PREDEFINED_ID::T_RANDOM_BOX);

// Products of table counts overflow 64 bits; the comparisons stay exact in 128.
__extension__ typedef __int128 Wide;

bool IsCurrency(int32_t id) { return id == kKey || id == kCoin; }
// Expects one of the two currencies: any id but kKey is taken for coins, so test with IsCurrency
// first.
int32_t Other(int32_t currency) { return currency == kKey ? kCoin : kKey; }
std::string_view Name(int32_t currency) { return currency == kKey ? "keys" : "coins"; }

// One product as the economy sees it: what it costs and what it grants.
struct Offer {
    // Index in the whole product table, not in the list of offers: rows can be skipped, and the
    // caller turns this index into a line number.
    size_t row = 0;
    int32_t id = 0;
    bool isSet = false;
    int32_t pay = 0;
    int64_t price = 0;
    // An item listed twice in one product adds up under a single key, so the size of the map is
    // the number of different items.
    std::map<int32_t, int64_t> grants; // item id to count plus bonus
};

// A count cell as the loader reads it (32 bits); anything else counts nothing.
int64_t Number(std::string_view cell) { return NumberText::ParseInt32(cell).value_or(0); }

std::vector<Offer> ReadOffers(const CSV2Class<ProductDataCSVRow>& products)
{
    std::vector<Offer> offers;
    const auto& rows = products.All();
    for (size_t i = 0; i < rows.size(); ++i) {
        const ProductDataCSVRow& row = rows[i];
        Offer offer;
        offer.row = i;
        offer.id = row.ID;
        offer.price = row.Price;
        offer.pay = ItemDataCSV::TryConvertItemId(row.PaymentType).value_or(0);
        if (!IsCurrency(offer.pay))
            continue; // not sold for coins or keys: nobody can buy it
        const auto delimiter = ProductData::multipleItemDelimiterCharList;
        // The delimiter alone makes a set, whatever number of items it separates.
        offer.isSet = row.ItemID.find(ProductData::multipleItemDelimiterChar) != std::string::npos;
        const std::vector<std::string_view> items = StringUtil::Split(row.ItemID, delimiter);
        const std::vector<std::string_view> counts = StringUtil::Split(row.Count, delimiter);
        const std::vector<std::string_view> bonuses = StringUtil::Split(row.BonusCount, delimiter);
        // The three lists are matched by position, and a count or bonus list that is too short
        // adds 0. With items "A;B", counts "5;2" and bonuses "1", the product grants 6 of A and 2
        // of B.
        for (size_t k = 0; k < items.size(); ++k) {
            const int32_t item = ItemDataCSV::TryConvertItemId(items[k]).value_or(0);
            const int64_t count = k < counts.size() ? Number(counts[k]) : 0;
            const int64_t bonus = k < bonuses.size() ? Number(bonuses[k]) : 0;
            offer.grants[item] += count + bonus;
        }
        offers.push_back(std::move(offer));
    }
    return offers;
}

// The best a currency buys of the other through one single product: g
// received for p paid.
struct Rate {
    // Points into the list of offers, which must outlive the rate and stay unchanged; null means
    // that no product makes this exchange.
    const Offer* offer = nullptr;
    int64_t g = 0;
    int64_t p = 1;
    // Compares g2/p2 with g/p by cross multiplication, so no rounding occurs: 30 for 4 beats 7 for
    // 1, since 30 * 1 is more than 7 * 4. This needs costs above 0. On a tie the earlier product
    // stays.
    bool Better(int64_t g2, int64_t p2) const { return !offer || Wide(g2) * p > Wide(g) * p2; }
};

// Expected coins and keys from one regular box, COMMON lottery.
std::map<int32_t, double> BoxExpectation(const CSV2Class<MysteryBoxItemData>& boxes)
{
    std::map<int32_t, double> expected;
    double total = 0;
    for (const MysteryBoxItemData& row : boxes.All())
        total += row.Weight_COMMON > 0 ? row.Weight_COMMON : 0;
    // Without a weight above 0 there is nothing to divide by; the empty result makes a box worth
    // nothing.
    if (total <= 0)
        return expected;
    // Rows that give no currency are skipped here but are part of the total, so each share is the
    // chance among all draws.
    for (const MysteryBoxItemData& row : boxes.All()) {
        if (row.Weight_COMMON <= 0)
            continue;
        const int32_t item = ItemDataCSV::TryConvertItemId(row.ItemID).value_or(0);
        if (!IsCurrency(item))
            continue;
        // CountMax itself is never drawn: 100 to 200 means 100..199, with a mean of 149.5. When
        // the maximum is not above the minimum, the count is just the minimum.
        const double mean = row.CountMin < row.CountMax ? (row.CountMin + row.CountMax - 1) / 2.0 : row.CountMin;
        // A coin row with weight 20 of 100 and a mean of 149.5 adds 29.9 coins per box. Several
        // rows of the same currency add up.
        expected[item] += row.Weight_COMMON / total * mean;
    }
    return expected;
}

} // namespace

std::optional<StoreDataCheck::Gain> StoreDataCheck::FindCurrencyGain(const CSV2Class<ProductDataCSVRow>& products,
                                                                     const CSV2Class<MysteryBoxItemData>* boxes)
{
    // Kept to the end of the function, because the best rates point into it.
    const std::vector<Offer> offers = ReadOffers(products);

    // Single products: currency straight back, free currency, and the best
    // rate from each currency into the other.
    std::map<int32_t, Rate> best; // keyed by the currency paid
    for (const Offer& o : offers) {
        // Only a product that can be bought again and again with one kind of item gives a rate; a
        // set is sold once and cannot be used as a steady exchange.
        if (o.isSet || o.grants.size() != 1)
            continue;
        const auto [item, g] = *o.grants.begin();
        // Boxes and other items are left for the second pass.
        if (!IsCurrency(item) || g <= 0)
            continue;
        // Must come before the rates are filled: a price of 0 would later become a divisor in
        // worth and spoil the cross multiplication.
        if (o.price == 0)
            return Gain{o.row, StrCat("product ", o.id, " gives ", g, " ", Name(item), " for nothing")};
        // Getting back exactly the price is allowed; 10 coins for 10 coins gains nothing.
        if (item == o.pay && g > o.price)
            return Gain{o.row, StrCat("product ", o.id, " gives ", g, " ", Name(item), " for ", o.price)};
        if (item != o.pay && best[o.pay].Better(g, o.price))
            best[o.pay] = Rate{&o, g, o.price};
    }
    // Round trips: keys to coins and back (or the other way) may not grow.
    if (best[kKey].offer && best[kCoin].offer) {
        const Rate& a = best[kKey];
        const Rate& b = best[kCoin];
        // Multiplies both rates without dividing. If 1 key buys 100 coins and 80 coins buy 1 key,
        // 100 * 1 is more than 1 * 80 and the trip gains; at 100 coins per key it breaks even and
        // passes. Testing the two best rates is enough, since another pair of single products
        // cannot return more.
        if (Wide(a.g) * b.g > Wide(a.p) * b.p)
            return Gain{a.offer->row, StrCat("products ", a.offer->id, " and ", b.offer->id,
                                             " bought in turn give back more than they cost: ", a.p, " keys buy ",
                                             a.g, " coins, and ", b.p, " coins buy ", b.g, " keys")};
    }

    // What one unit of a currency is worth in the other, at the best rate.
    auto worth = [&](int32_t currency, int32_t in, double amount) -> double {
        // When no product exchanges the currency, it is worth 0 in the other one. At 1 key for 100
        // coins, 3 keys are worth 300 coins.
        if (currency == in)
            return amount;
        const Rate& r = best[currency];
        return r.offer ? amount * static_cast<double>(r.g) / static_cast<double>(r.p) : 0.0;
    };

    // Without a box table the map is empty, and boxes add nothing to a product's value.
    const std::map<int32_t, double> box = boxes ? BoxExpectation(*boxes) : std::map<int32_t, double>{};
    for (const Offer& o : offers) {
        double value = 0;
        // Tells products that hold only boxes or other items from those already settled in the
        // first pass.
        bool noCurrency = true;
        for (const auto& [item, count] : o.grants) {
            if (IsCurrency(item)) {
                value += worth(item, o.pay, static_cast<double>(count));
                noCurrency = false;
            } else if (item == kBox) {
                // A box can yield both currencies, so each expected amount is converted into the
                // paying currency before it is added.
                for (const auto& [currency, each] : box)
                    value += worth(currency, o.pay, each * static_cast<double>(count));
            }
        }
        if (!o.isSet && !noCurrency)
            continue; // single currency products were checked exactly above
        // Exact for sets of whole currencies: compare in integers when no box is involved.
        if (o.isSet && !o.grants.count(kBox)) {
            const int64_t own = o.grants.count(o.pay) ? o.grants.at(o.pay) : 0;
            const int64_t other = o.grants.count(Other(o.pay)) ? o.grants.at(Other(o.pay)) : 0;
            // Rates are keyed by the currency paid, so this is the one that turns the other
            // currency into the paying one.
            const Rate& r = best[Other(o.pay)];
            // Both sides are multiplied by the rate's cost to stay in integers. A set for 500
            // coins that gives 200 coins and 4 keys, at 1 key for 100 coins, compares 200 + 400
            // with 500 and gains; with 3 keys it breaks even and passes. Without a rate only the
            // paying currency counts.
            const bool gains =
                r.offer ? Wide(own) * r.p + Wide(other) * r.g > Wide(o.price) * r.p : own > o.price;
            if (gains)
                return Gain{o.row, StrCat("set product ", o.id, " gives more than its ", o.price, " ", Name(o.pay),
                                          " back in ", Name(o.pay), " once its items are sold on")};
            continue;
        }
        // Box values are sums of rounded doubles; the small margin keeps a product that breaks
        // even from being reported.
        if (value > static_cast<double>(o.price) + 1e-9)
            return Gain{o.row, StrCat("product ", o.id, " is expected to give back more than its ", o.price, " ",
                                      Name(o.pay), " (", value, ")")};
    }
    return std::nullopt;
}

} // namespace zib

namespace zib {

namespace {

using GameId = DataGID::GameDataGID;
using StringId = DataGID::StringDataGID;

// The store's checks need nothing beyond the shared context.
using StoreChecker = DataCheckContext;

// One overload for each id enum, so that callers can hand either kind to Read as a plain number.
int32_t Gid(GameId id) { return static_cast<int32_t>(id); }
int32_t Gid(StringId id) { return static_cast<int32_t>(id); }

} // namespace

std::optional<DataProblem> StoreDataCheck::Run(const std::set<int32_t>& itemIds)
{
    // Keeps the first problem for the whole run; every return below hands it back, and it is empty
    // when all checks pass.
    StoreChecker c;
    std::string productTable;
    CSV2Class<ProductDataCSVRow> products;
    if (!c.Read(LoadData::DATA_DIR_GAME, Gid(GameId::PRODUCT), "PRODUCT", products, productTable))
        return c.problem;
    const auto& rows = products.All();
    bool hasDoubler = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t pay = ItemDataCSV::TryConvertItemId(rows[i].PaymentType).value_or(0);
        // FindCurrencyGain skips rows paid in anything else, so they have to be caught here or
        // they would pass unseen.
        if (!IsCurrency(pay)) {
            c.Fail(productTable, products.LineOf(i), products.ColumnOf("PaymentType"),
                   StrCat("\"", rows[i].PaymentType, "\" is not a currency (PEANUT or COIN)"));
            return c.problem;
        }
        if (rows[i].ID == ProductData::PRODUCT_IT_COIN_2X_OBTAIN) {
            const bool isSet = rows[i].ItemID.find(ProductData::multipleItemDelimiterChar) != std::string::npos;
            const auto items = StringUtil::Split(rows[i].ItemID, ProductData::multipleItemDelimiterCharList);
            // One matching item is enough. A name that does not convert gives an empty optional,
            // which equals no id and so never counts as a match.
            bool sellsDoubler = false;
            for (std::string_view item : items)
                sellsDoubler |= ItemDataCSV::TryConvertItemId(item) ==
                                static_cast<int32_t>(ITEM_PREDEFINED_ID::COIN_2X_OBTAIN);
            if (!isSet || !sellsDoubler) {
                c.Fail(productTable, products.LineOf(i), products.ColumnOf("ItemID"),
                       "the coin-doubler package must be a set product (a ';' in ItemID) that sells COIN_2X_OBTAIN");
                return c.problem;
            }
            hasDoubler = true;
        }
    }
    if (!hasDoubler) {
        // A missing row has no cell to point at, hence line and column 0.
        c.Fail(productTable, 0, 0,
               StrCat("the coin-doubler package, set product ", ProductData::PRODUCT_IT_COIN_2X_OBTAIN, ", is missing"));
        return c.problem;
    }

    // A name for every product in every language.
    std::string phraseTable;
    CSV2Class<DisplayStringCSV> phrases;
    if (!c.Read(LoadData::DATA_DIR_STRING, Gid(StringId::PRODUCT), "PRODUCT", phrases, phraseTable))
        return c.problem;
    std::set<int32_t> named;
    for (size_t i = 0; i < phrases.All().size(); ++i) {
        const DisplayStringCSV& row = phrases.All()[i];
        for (const auto& language : kSupportedLanguageNames) {
            const std::string_view cell = row.GetStringByLanguage(language.value);
            // A cell of blanks alone counts as empty. One bad cell in one language fails the whole
            // table.
            if (NumberText::Trim(cell).empty() || cell.find('"') != std::string_view::npos) {
                c.Fail(phraseTable, phrases.LineOf(i), phrases.ColumnOf(language.name),
                       StrCat("the ", language.name, " text is empty or holds a double quote"));
                return c.problem;
            }
        }
        // A row whose ID is not a number names no product; its texts have still been checked
        // above.
        if (std::optional<int32_t> id = NumberText::ParseInt32(row.ID))
            named.insert(*id);
    }
    // Checked in this direction only: phrases for products that do not exist are accepted.
    for (size_t i = 0; i < rows.size(); ++i)
        if (!named.count(rows[i].ID)) {
            c.Fail(phraseTable, 0, 0, StrCat("no phrase row for product ", rows[i].ID));
            return c.problem;
        }

    // Boxes: items to reward and something to draw.
    CSV2Class<MysteryBoxItemData> regularBox;
    for (auto [gid, name] : {std::pair{GameId::MYSTERY_BOX, "MYSTERY_BOX"}, std::pair{GameId::SUPER_MYSTERY_BOX, "SUPER_MYSTERY_BOX"}}) {
        std::string table;
        CSV2Class<MysteryBoxItemData> boxes;
        if (!c.Read(LoadData::DATA_DIR_GAME, Gid(gid), name, boxes, table))
            return c.problem;
        // Summed in 64 bits, as many 32-bit weights together can exceed 32.
        int64_t common = 0;
        for (size_t i = 0; i < boxes.All().size(); ++i) {
            const int32_t item = ItemDataCSV::TryConvertItemId(boxes.All()[i].ItemID).value_or(0);
            if (!itemIds.count(item)) {
                c.Fail(table, boxes.LineOf(i), boxes.ColumnOf("ItemID"),
                       StrCat("the reward ", boxes.All()[i].ItemID, " has no row in the item table"));
                return c.problem;
            }
            // A negative weight counts as 0, just as in BoxExpectation, so a sum that passes here
            // also gives that function a total above 0.
            common += std::max(0, boxes.All()[i].Weight_COMMON);
        }
        if (common < 1) {
            c.Fail(table, 0, 0, "a COMMON box would draw nothing: its weights add up to 0");
            return c.problem;
        }
        // Moved out only after the last use of the table in this pass; the super box is checked
        // but plays no part in the currency check.
        if (gid == GameId::MYSTERY_BOX)
            regularBox = std::move(boxes);
    }

    // Free-coin offers reward items of the item table.
    std::string offerTable;
    CSV2Class<EarnCoinData> offers;
    if (!c.Read(LoadData::DATA_DIR_GAME, Gid(GameId::EARN_COIN), "EARN_COIN", offers, offerTable))
        return c.problem;
    for (size_t i = 0; i < offers.All().size(); ++i) {
        std::optional<ITEM_PREDEFINED_ID> item =
            EnumNames::Parse(offers.All()[i].RewardItemID, kItemPredefinedIdNames, true);
        // The empty case is tested first, because reading the value of an empty optional is
        // undefined.
        if (!item || !itemIds.count(static_cast<int32_t>(*item))) {
            c.Fail(offerTable, offers.LineOf(i), offers.ColumnOf("RewardItemID"),
                   StrCat("the reward ", offers.All()[i].RewardItemID, " has no row in the item table"));
            return c.problem;
        }
    }

    // Comes last, when the products are known to be paid in coins or keys and the regular box has
    // something to draw. The gain holds a row index, which LineOf turns into the line to report.
    if (std::optional<Gain> gain = FindCurrencyGain(products, &regularBox))
        c.Fail(productTable, products.LineOf(gain->row), 0, gain->message);
    return c.problem;
}

} // namespace zib
