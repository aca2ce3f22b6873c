#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The first enabled setter is the active one until it is disabled; then none
// is until another is enabled. Nothing else in the game reads it.
class LocalizationLanguageSetter : public Component, public engine::SceneInstance<LocalizationLanguageSetter> {
public:
    // Scene value, not read by any code.
    std::string Language;

    static LocalizationLanguageSetter* currentActiveInstance() { return Instance(); }
    bool IsActive() const { return currentActiveInstance() == this; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace zib
