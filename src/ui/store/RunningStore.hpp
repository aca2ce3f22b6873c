#pragma once

#include "engine/core/Object.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Transform;
}

namespace zib {

class RunningProductList;

// The items a run can use, for sale before the next run (the result screen opens it); built on the first opening.
class RunningStore final : public UIScreen, public IPopupFront {
public:
    // Scene values.
    engine::Ref<engine::Transform> i_tfmItemHolder;
    engine::Ref<RunningProductList> i_objRunningProductList;

    bool m_bInit = false;

    RunningStore() = default;
    RunningStore(const RunningStore&) = delete;

    void Open() override;
    void OnClick_Close() { Close(); }
    // Builds the rows again.
    void SetData();
};

} // namespace zib
