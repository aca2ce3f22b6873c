#pragma once

#include "engine/math/Vector2.hpp"
#include "engine/ui/LayoutGroup.hpp"

namespace engine {

// Children in cells of one size, filled row by row (or column by column) from
// a start corner. Every child is sized to the cell. The number of columns comes
// from the width (flexible), or is fixed, or follows from a fixed row count.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 s);
    Vector2 spacing() const { return m_spacing; }
    void SetSpacing(Vector2 s);
    Corner startCorner() const { return m_startCorner; }
    void SetStartCorner(Corner c);
    Axis startAxis() const { return m_startAxis; }
    void SetStartAxis(Axis a);
    Constraint constraint() const { return m_constraint; }
    int constraintCount() const { return m_constraintCount; }
    // The count is kept at 1 or more.
    void SetConstraint(Constraint c, int count = 1);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
    // Cells that fit along an axis of `length` (at least 1).
    int CellsThatFit(int axis, float length) const;

    Vector2 m_cellSize{100.0f, 100.0f};
    Vector2 m_spacing;
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

} // namespace engine
