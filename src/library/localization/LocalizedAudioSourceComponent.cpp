/*
 * Puts the clip a phrase carries on the AudioSource beside this component.
 */
#include "library/localization/LocalizedAudioSourceComponent.hpp"

#include <any>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace zib {

void LocalizedAudioSourceComponent::UpdateDisplay(const LocalizationPhrase* phrase)
{
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) {
        Log::Warning("LocalizedAudioSourceComponent on \"", gameObject()->name(), "\" has no AudioSource beside it");
        return;
    }
    if (phrase) {
        // The pointer form of any_cast gives null instead of throwing. A phrase without a clip
        // therefore clears the source; the fallback serves only a null phrase.
        const ClipPtr* clip = std::any_cast<ClipPtr>(&phrase->Object());
        source->SetClip(clip ? *clip : nullptr);
    } else {
        source->SetClip(AllowFallback ? FallbackAudioClip : nullptr);
    }
}

} // namespace zib
