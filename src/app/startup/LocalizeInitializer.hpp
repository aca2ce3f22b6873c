#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Chooses the display language one frame after the loading scene starts (the stored "SelectLanguage" when it
// names one of the sixteen languages, else the device's) and pours the three early phrase tables.
class LocalizeInitializer final : public engine::Component {
public:
    // The chosen language's name ("English").
    std::string language;

    // Stores `language` under "SelectLanguage".
    void SavePrefsCurrnetLanguage();
    // The device language as a language name; English when the locale cannot be read (logged).
    static std::string GetLocalLanguage();
    // A locale's language code ("pt-BR", "zh-hant", "in") as a language name; English for any other.
    static std::string GetStringByLanguage(std::string_view langCode);
    // The stored language when valid, else the device's (an invalid stored name is logged).
    static std::string ChooseLanguage();

    bool IsReady() const { return m_ready; }
    // Why the early phrase tables did not load (start-up stops on it); empty when they did.
    const std::string& Failure() const { return m_failure; }

private:
    void Start() override;
    engine::Routine Setup();

    bool m_ready = false;
    std::string m_failure;
};

} // namespace zib
