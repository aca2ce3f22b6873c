#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/LayoutInterfaces.hpp"

namespace engine {

// Overrides the sizes a node reports to layout groups, or takes it out of its
// parent's layout (ignoreLayout: the group neither places nor counts it). A
// size below zero is not overridden.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    float minWidth() const override { return m_minWidth; }
    float minHeight() const override { return m_minHeight; }
    float preferredWidth() const override { return m_preferredWidth; }
    float preferredHeight() const override { return m_preferredHeight; }
    float flexibleWidth() const override { return m_flexibleWidth; }
    float flexibleHeight() const override { return m_flexibleHeight; }
    int layoutPriority() const override { return m_layoutPriority; }

    void SetMinSize(float width, float height);
    void SetPreferredSize(float width, float height);
    void SetFlexibleSize(float width, float height);
    void SetLayoutPriority(int priority);

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();

    bool m_ignoreLayout = false;
    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_flexibleHeight = -1.0f;
    int m_layoutPriority = 1;
};

} // namespace engine
