/*
 * Turns a phrase, its fallback or nothing into a picture on the Image beside the component.
 */
#include "library/localization/LocalizedImageComponent.hpp"

#include <any>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"

namespace zib {

void LocalizedImageComponent::UpdateDisplay(const LocalizationPhrase* phrase)
{
    Image* image = GetComponent<Image>();
    if (!image) {
        Log::Warning("LocalizedImageComponent on \"", gameObject()->name(), "\" has no Image beside it");
        return;
    }
    if (phrase) {
        // The pointer form of any_cast gives null instead of throwing when the object holds
        // another type.
        const Sprite* sprite = std::any_cast<Sprite>(&phrase->Object());
        image->SetSprite(sprite ? *sprite : Sprite());
    } else {
        image->SetSprite(AllowFallback ? FallbackSprite : Sprite());
    }
}

} // namespace zib
