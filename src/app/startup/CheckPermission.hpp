#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class PermissionPopup;

// The first scene's only work: make sure the phone-state permission is granted, then load "Loading". Off
// Android (the setting platform.emulate_android off) it goes straight on. A refusal shows the End notice and
// ends the game; there is no second ask.
class CheckPermission final : public engine::Component {
public:
    static constexpr const char* READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";

    Ref<PermissionPopup> permissionPopup;
    // Where the granted path goes.
    const char* i_strNextScene = "Loading";

    static bool IsAndroid();

private:
    void Start() override;
    void RequestPermission();
};

} // namespace zib
