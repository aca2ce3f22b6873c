#pragma once

#include "engine/core/Component.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Flushes every held-back stored value when the application goes to the
// background, comes back, or quits, so nothing held back is lost.
class PlayerPrefsSaveManager : public Component {
public:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

} // namespace zib
