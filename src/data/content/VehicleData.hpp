#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/content/VehicleOptionData.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A vehicle (a wing, as the player calls it) with its name in the current
// language and its one option.
class VehicleData {
public:
    explicit VehicleData(int32_t id) : ID(id) {}

    std::shared_ptr<const VehicleOptionData> GetOption() const { return m_option; }
    void SetOption(std::shared_ptr<const VehicleOptionData> option) { m_option = std::move(option); }

    int32_t ID;
    std::string DisplayString;

private:
    std::shared_ptr<const VehicleOptionData> m_option;
};

} // namespace zib
