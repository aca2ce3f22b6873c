#pragma once

#include "library/GameNamespace.hpp"

namespace engine {
class GameObject;
}

namespace zib {

class GuidePopup;

// How to play, as a popup on the popup layer ("PopupUI/Popups/GuidePopup").
GuidePopup* BuildGuidePopup(GameObject* popupLayer);

} // namespace zib
