#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "library/GameNamespace.hpp"
#include "library/localization/LocalizationPhrase.hpp"

namespace zib {

// Shows one phrase of the phrase store on its object. It looks the phrase up
// when it starts and again on OnPropertyChanged; it does not follow language
// changes by itself, since a language change rebuilds the screens.
class LocalizedBehaviour : public Component {
public:
    // Scene values.
    std::string CategoryId;
    std::string PhraseId;

    // Fetches the phrase (possibly none) and shows it.
    void OnPropertyChanged();

protected:
    void Start() override { OnPropertyChanged(); }
    // Shows the phrase; none when the store lacks it.
    virtual void UpdateDisplay(const LocalizationPhrase* phrase) = 0;
};

} // namespace zib
