#pragma once

#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "library/GameNamespace.hpp"
#include "library/localization/LocalizedBehaviour.hpp"

namespace zib {

// The phrase's clip on the AudioSource of the same object: the phrase's
// object when it is a clip, else none; the fallback only for a missing phrase.
class LocalizedAudioSourceComponent : public LocalizedBehaviour {
public:
    using ClipPtr = std::shared_ptr<const AudioClip>;

    // Scene values.
    bool AllowFallback = false;
    ClipPtr FallbackAudioClip;

protected:
    void UpdateDisplay(const LocalizationPhrase* phrase) override;
};

} // namespace zib
