#pragma once

#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"
#include "library/localization/LocalizedBehaviour.hpp"

namespace zib {

// The phrase's picture on the Image of the same object: the phrase's object
// when it is a Sprite, else no picture (a text phrase shows nothing, and the
// fallback is only for a missing phrase).
class LocalizedImageComponent : public LocalizedBehaviour {
public:
    // Scene values.
    bool AllowFallback = false;
    Sprite FallbackSprite;

protected:
    void UpdateDisplay(const LocalizationPhrase* phrase) override;
};

} // namespace zib
