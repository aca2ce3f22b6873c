#pragma once

#include <cstdint>
#include <span>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the character table.
class CharacterData : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    int32_t CharacterID = 0;
    float VoicePitch = 0.0f; // the pitch of the character's voice source (the scene's voices)
};

} // namespace zib
