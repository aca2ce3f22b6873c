#pragma once

#include "engine/core/Component.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A full-screen overlay that blocks every touch while something runs (an ad loading, a cloud save). It never
// goes on the back-key stack, and while it is up the back key does nothing at all (BackButtonHandler), so the
// screen under it cannot act before the work has answered.
class BusyOverlay : public Component {
public:
    void Open();
    void Close();
    bool IsOpen() const { return m_bOpened; }

protected:
    // Hides itself unless it was opened before it woke.
    void Awake() override;

    bool m_bOpened = false;
};

} // namespace zib
