#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class GameObject;
}

namespace zib {

class Loading;

// The logos and the warning screen at the start of "Loading": both logos for i_fLogoShowTime, then the network
// country code is read and the warning shows for i_fShowTime, then the chain starts. A failed country read
// gives no code and the chain goes on.
class Logo final : public engine::Component {
public:
    Ref<engine::GameObject> i_objBrelmLogo;
    Ref<engine::GameObject> i_objOrvaleLogo;
    Ref<engine::GameObject> i_objWarning;
    Ref<Loading> i_objLoading;
    float i_fLogoShowTime = 1.0f;
    float i_fShowTime = 0.5f;

private:
    void Start() override;
    engine::Routine ShowLogos();
};

} // namespace zib
