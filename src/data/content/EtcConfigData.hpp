#pragma once

#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the key and value table of loose settings.
class EtcConfigData : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    std::string Key;
    std::string Value;
};

} // namespace zib
