/*
 * Ties the header names of the product table to the row members their cells fill, so the generic
 * CSV reader can fill a row through Fields().
 */
#include "data/store/ProductDataCSVRow.hpp"

#include <array>

namespace zib {

namespace {
// ProductDataManager finds the column of a build error by name, so a renamed column must be
// renamed in those errors too.
constexpr std::array<CsvField, 10> kFields{{
    CsvColumn<&ProductDataCSVRow::ID>("ID"),
    CsvColumn<&ProductDataCSVRow::PrerequisiteItemID>("PrerequisiteItemID"),
    CsvColumn<&ProductDataCSVRow::PrerequisiteItemCount>("PrerequisiteItemCount"),
    CsvColumn<&ProductDataCSVRow::ItemID>("ItemID"),
    CsvColumn<&ProductDataCSVRow::Count>("Count"),
    CsvColumn<&ProductDataCSVRow::BonusCount>("BonusCount"),
    CsvColumn<&ProductDataCSVRow::Price>("Price"),
    CsvColumn<&ProductDataCSVRow::PaymentType>("PaymentType"),
    CsvColumn<&ProductDataCSVRow::IconID>("IconID"),
    CsvColumn<&ProductDataCSVRow::ExpireTime>("ExpireTime"),
}};
} // namespace

// The span refers to static storage, so it stays valid after the row is gone.
std::span<const CsvField> ProductDataCSVRow::Fields() const { return kFields; }

} // namespace zib
