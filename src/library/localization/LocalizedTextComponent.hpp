#pragma once

#include <string>

#include "library/GameNamespace.hpp"
#include "library/localization/LocalizedBehaviour.hpp"

namespace zib {

// The phrase's text on the Text of the same object, shaped in the phrase's
// language (the current one). A missing phrase shows the fallback text when
// allowed, else "@@@@@", and is logged once.
class LocalizedTextComponent : public LocalizedBehaviour {
public:
    // Scene values.
    bool AllowFallback = false;
    std::string FallbackText;

protected:
    void UpdateDisplay(const LocalizationPhrase* phrase) override;
};

} // namespace zib
