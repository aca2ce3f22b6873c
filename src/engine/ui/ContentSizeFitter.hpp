#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/ui/LayoutInterfaces.hpp"

namespace engine {

// Sizes its own node to what the node's layout elements ask for: a layout
// group's children, or a text's string. Each axis separately.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return m_horizontalFit; }
    FitMode verticalFit() const { return m_verticalFit; }
    void SetHorizontalFit(FitMode m);
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool controlsOwnSize() const override { return true; }

    uint64_t LayoutSignature() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    void Changed();

    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
    uint32_t m_settingsVersion = 0;
};

} // namespace engine
