#pragma once

#include "engine/ui/LayoutGroup.hpp"

namespace engine {

// Children in a row or a column with spacing between them. By default a child
// keeps its own size (the group only places it); with control child size the
// group sets it from the child's min, preferred and flexible sizes, and with
// force expand every child also takes a share of the spare room.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void SetSpacing(float s);
    bool childControlWidth() const { return m_childControlWidth; }
    bool childControlHeight() const { return m_childControlHeight; }
    void SetChildControlSize(bool width, bool height);
    bool childForceExpandWidth() const { return m_childForceExpandWidth; }
    bool childForceExpandHeight() const { return m_childForceExpandHeight; }
    void SetChildForceExpand(bool width, bool height);
    // Lays the children out from the last sibling to the first.
    bool reverseArrangement() const { return m_reverseArrangement; }
    void SetReverseArrangement(bool r);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float m_spacing = 0.0f;
    bool m_childControlWidth = false;
    bool m_childControlHeight = false;
    bool m_childForceExpandWidth = false;
    bool m_childForceExpandHeight = false;
    bool m_reverseArrangement = false;
};

} // namespace engine
