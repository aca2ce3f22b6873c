/*
 * Places the children in equal cells, filled along rows or columns from a chosen corner. The
 * horizontal steps must come before the vertical ones: CalculateLayoutInputHorizontal reports the
 * width wanted and SetLayoutHorizontal sizes the children, then CalculateLayoutInputVertical
 * derives the height and SetLayoutVertical positions them. Without a fixed count, the number of
 * rows follows from the node's current width, so that width has to be settled first. The setters
 * report a change only when a value differs.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include <cmath>

namespace engine {

namespace {
// Written without a + b - 1, which overflows for a huge b.
int CeilDiv(int a, int b) { return b > 0 ? a / b + (a % b != 0 ? 1 : 0) : 0; }
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
} // namespace

void GridLayoutGroup::SetCellSize(Vector2 s)
{
    if (Same(s, m_cellSize))
        return;
    m_cellSize = s;
    SettingsChanged();
}

void GridLayoutGroup::SetSpacing(Vector2 s)
{
    if (Same(s, m_spacing))
        return;
    m_spacing = s;
    SettingsChanged();
}

void GridLayoutGroup::SetStartCorner(Corner c)
{
    if (c == m_startCorner)
        return;
    m_startCorner = c;
    SettingsChanged();
}

void GridLayoutGroup::SetStartAxis(Axis a)
{
    if (a == m_startAxis)
        return;
    m_startAxis = a;
    SettingsChanged();
}

void GridLayoutGroup::SetConstraint(Constraint c, int count)
{
    // Clamped before the comparison, so 0 and 1 count as the same setting, and a count set here is
    // never zero when the layout divides by it.
    count = count < 1 ? 1 : count;
    if (c == m_constraint && count == m_constraintCount)
        return;
    m_constraint = c;
    m_constraintCount = count;
    SettingsChanged();
}

// The last cell has no gap after it, so one spacing is added to the free length before dividing by
// the pitch. With cells of 100, spacing 10, padding 20 and a length of 340, that is 330 / 110 = 3
// cells.
int GridLayoutGroup::CellsThatFit(int axis, float length) const
{
    // Never more than the children: that is every cell on one row (or
    // column), and it keeps the counts far from int overflow.
    const int most = Mathf::Max(static_cast<int>(rectChildren().size()), 1);
    float pitch = m_cellSize[axis] + m_spacing[axis];
    // Cells that take no room (or less than none) all fit.
    if (!(pitch > 0.0f))
        return most;
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    // The small bias keeps an exact fit from losing a cell to rounding.
    float n = std::floor((length - pad + m_spacing[axis] + 0.001f) / pitch);
    // Written as a negation so that NaN also ends here. Returning at least 1 keeps the result
    // usable as a divisor.
    if (!(n >= 1.0f))
        return 1;
    return n >= static_cast<float>(most) ? most : static_cast<int>(n);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren().size());
    int minColumns, preferredColumns;
    switch (m_constraint) {
    case Constraint::FixedColumnCount:
        minColumns = preferredColumns = m_constraintCount;
        break;
    case Constraint::FixedRowCount:
        minColumns = preferredColumns = CeilDiv(n, m_constraintCount);
        break;
    default:
        minColumns = 1;
        // Aims at a roughly square grid: 10 children give a root of about 3.16, so 4 columns.
        preferredColumns = Mathf::CeilToInt(Mathf::Sqrt(static_cast<float>(n)));
        break;
    }
    const float pad = static_cast<float>(padding().horizontal());
    const float pitch = m_cellSize.x + m_spacing.x;
    // Each column brings one pitch; the spacing after the last one is taken off again.
    SetLayoutInputForAxis(pad + pitch * static_cast<float>(minColumns) - m_spacing.x,
                          pad + pitch * static_cast<float>(preferredColumns) - m_spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int n = static_cast<int>(rectChildren().size());
    int rows;
    switch (m_constraint) {
    case Constraint::FixedColumnCount:
        rows = CeilDiv(n, m_constraintCount);
        break;
    case Constraint::FixedRowCount:
        rows = m_constraintCount;
        break;
    default: {
        RectTransform* rt = rectTransform();
        // Reads the width the node has now, not the preferred one: 10 children in a width that
        // holds 4 columns need 3 rows.
        int columns = CellsThatFit(0, rt ? rt->size().x : 0.0f);
        rows = CeilDiv(n, columns);
        break;
    }
    }
    const float space = static_cast<float>(padding().vertical()) +
                        (m_cellSize.y + m_spacing.y) * static_cast<float>(rows) - m_spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const auto& children = rectChildren();
    if (axis == 0) {
        // Sizes only; places need the heights, which the vertical pass knows.
        for (RectTransform* child : children) {
            child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, m_cellSize.x);
            child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, m_cellSize.y);
        }
        return;
    }
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    const int n = static_cast<int>(children.size());
    const Vector2 size = rt->size();
    int cellCountX, cellCountY;
    if (m_constraint == Constraint::FixedColumnCount) {
        cellCountX = m_constraintCount;
        cellCountY = n > cellCountX ? CeilDiv(n, cellCountX) : 1;
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellCountY = m_constraintCount;
        cellCountX = n > cellCountY ? CeilDiv(n, cellCountY) : 1;
    } else {
        cellCountX = CellsThatFit(0, size.x);
        cellCountY = CellsThatFit(1, size.y);
    }

    // The corner's value is split in two: an odd value mirrors the columns, and a value of 2 or 3
    // mirrors the rows.
    const int cornerX = static_cast<int>(m_startCorner) % 2;
    const int cornerY = static_cast<int>(m_startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (m_startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the cells in use, so the block is aligned by its real extent: 2 children
        // where 5 columns fit take 2 columns. With 7 children in 3 columns, the other axis is held
        // to 3 rows.
        actualX = Mathf::Clamp(cellCountX, 1, Mathf::Max(n, 1));
        actualY = Mathf::Clamp(cellCountY, 1, Mathf::Max(CeilDiv(n, cellsPerMainAxis), 1));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = Mathf::Clamp(cellCountY, 1, Mathf::Max(n, 1));
        actualX = Mathf::Clamp(cellCountX, 1, Mathf::Max(CeilDiv(n, cellsPerMainAxis), 1));
    }
    const Vector2 required{static_cast<float>(actualX) * m_cellSize.x + static_cast<float>(actualX - 1) * m_spacing.x,
                           static_cast<float>(actualY) * m_cellSize.y + static_cast<float>(actualY - 1) * m_spacing.y};
    // The offsets come from the used block, not from all the cells that would fit.
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};

    for (int i = 0; i < n; ++i) {
        int posX, posY;
        if (m_startAxis == Axis::Horizontal) {
            // The remainder is the place within a line and the quotient is the line: with 3 cells
            // per row, child 4 lands in column 1 of row 1.
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors within the used cells: with 3 columns in use, column 0 becomes 2. A partly
        // filled last row then starts from the right.
        if (cornerX == 1)
            posX = actualX - 1 - posX;
        if (cornerY == 1)
            posY = actualY - 1 - posY;
        RectTransform& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (m_cellSize.x + m_spacing.x) * static_cast<float>(posX), m_cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (m_cellSize.y + m_spacing.y) * static_cast<float>(posY), m_cellSize.y);
    }
}

} // namespace engine
