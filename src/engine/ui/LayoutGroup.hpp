#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/LayoutInterfaces.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine {

// Space kept free inside a layout group's rectangle, in UI units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Base of the layout groups: places the node's children that are active and
// not ignoring layout, in sibling order. While the group is disabled its
// children stay where they were last put. Positions are measured from the
// top-left corner inside the padding.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);
    ~LayoutGroup() override = default;

    const RectOffset& padding() const { return m_padding; }
    void SetPadding(const RectOffset& p);
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor a);

    float minWidth() const override { return m_totalMin[0]; }
    float preferredWidth() const override { return m_totalPreferred[0]; }
    float flexibleWidth() const override { return m_totalFlexible[0]; }
    float minHeight() const override { return m_totalMin[1]; }
    float preferredHeight() const override { return m_totalPreferred[1]; }
    float flexibleHeight() const override { return m_totalFlexible[1]; }

    void CalculateLayoutInputHorizontal() override;

    // The layout pass compares this with the last laid-out value to tell whether
    // anything the group depends on changed.
    uint64_t LayoutSignature() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    RectTransform* rectTransform() const;
    // Settings changed: lay out again, and tell the parent's layout too.
    void SettingsChanged();
    const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float totalMin(int axis) const { return m_totalMin[axis]; }
    float totalPreferred(int axis) const { return m_totalPreferred[axis]; }
    float totalFlexible(int axis) const { return m_totalFlexible[axis]; }
    // 0, 0.5 or 1 of the free space before the children, along an axis (1 = down).
    float AlignmentOnAxis(int axis) const;
    // Where children needing `requiredSpaceWithoutPadding` start along an axis.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Pins a child to the top-left corner on one axis, at `pos` from it, with a size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    uint32_t m_settingsVersion = 0;

private:
    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_rectChildren;
    float m_totalMin[2] = {0.0f, 0.0f};
    float m_totalPreferred[2] = {0.0f, 0.0f};
    float m_totalFlexible[2] = {0.0f, 0.0f};
};

} // namespace engine
