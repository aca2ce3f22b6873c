#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/table/CSV2Class.hpp"
#include "data/check/DataCheck.hpp"
#include "data/store/MysteryBoxItemData.hpp"
#include "data/store/ProductDataCSVRow.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The store's economy, checked before the game ships: no purchase, and no
// chain of purchases, hands back more coins or keys than it cost. Part of
// `zibrun --check-data`.
class StoreDataCheck {
public:
    // A purchase (a product row) at the heart of a gain, and what gains.
    struct Gain {
        size_t row = 0; // position in the product table
        std::string message;
    };

    // Looks at single products (bought again and again), set products (once)
    // and mystery-box products (by the expected value of the regular box's
    // COMMON lottery, when given). Currencies convert at the best rate the
    // single products offer; other items count nothing.
    static std::optional<Gain> FindCurrencyGain(const CSV2Class<ProductDataCSVRow>& products,
                                                const CSV2Class<MysteryBoxItemData>* boxes);

    // The shipped store tables against each other and the item table (the
    // ids it has): products paid in coins or keys, a phrase for every
    // product in every language, the coin-doubler package, box and offer
    // rewards that are items, something to draw from each box, and no
    // currency gain. The first problem, or none.
    static std::optional<DataProblem> Run(const std::set<int32_t>& itemIds);
};

} // namespace zib
