#pragma once

#include <functional>

#include "data/hooks/Hook.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/ConfirmPopup.hpp"

// The start-up and platform layer's services and popups as the settings call them. The app installs them at
// start-up (Hook<IGameCenter>, Hook<IConsentPopup>); a screen copes with none installed. The lobby's more-games
// and award buttons have their fronts in ScreenFronts.hpp.
namespace zib {

// The game services as the settings use them: sign-in and the cloud save of the stored values.
class IGameCenter {
public:
    using ON_RESULT = std::function<void(bool)>;

    virtual ~IGameCenter() = default;
    virtual bool isSignedIn() const = 0;
    // The callback hears the result once, in a later frame.
    virtual void PlatformLogin(ON_RESULT callback) = 0;
    virtual void PlatformLogout() = 0;
    // A cloud save (isSave) or load; the callback hears once, in a later frame. A load that succeeds has
    // replaced the table of stored values: load the scene "Restart" next, with no flush in between.
    virtual void SaveAndLoadData(bool isSave, ON_RESULT callBack) = 0;
};

// The privacy-consent popup in its settings mode. onClose hears OK while the player still agrees, CANCEL once
// the consent is withdrawn (the settings then save and quit).
class IConsentPopup {
public:
    virtual ~IConsentPopup() = default;
    virtual void OpenOption(std::function<void(ConfirmPopup::RESULT)> onClose) = 0;
};

} // namespace zib
