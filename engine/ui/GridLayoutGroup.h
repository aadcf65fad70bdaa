#pragma once
// Arranges the active children in a grid of equal cells, filling rows (start axis horizontal)
// or columns (vertical) from the start corner. The number of columns or rows is fixed by the
// constraint, or fits the container's width (or height) when flexible. The whole block of cells
// is placed by the child alignment inside the padded container.

#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 s) {
        cellSize_ = s;
        Layout::MarkDirty(*this);
    }
    glm::vec2 Spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 s) {
        spacing_ = s;
        Layout::MarkDirty(*this);
    }
    GridCorner StartCorner() const { return corner_; }
    void SetStartCorner(GridCorner c) {
        corner_ = c;
        Layout::MarkDirty(*this);
    }
    GridAxis StartAxis() const { return axis_; }
    void SetStartAxis(GridAxis a) {
        axis_ = a;
        Layout::MarkDirty(*this);
    }
    GridConstraint Constraint() const { return constraint_; }
    int ConstraintCount() const { return constraintCount_; }
    // Counts below 1 are logged and read as 1.
    void SetConstraint(GridConstraint c, int count = 1);

    // Columns and rows used for `childCount` children in the current rectangle.
    glm::ivec2 GridSize(int childCount) const;

    void SetLayoutChildren() override;
    glm::vec2 PreferredSize() const override;

private:
    glm::vec2 cellSize_{100.0f, 100.0f};
    glm::vec2 spacing_{0.0f};
    GridCorner corner_ = GridCorner::UpperLeft;
    GridAxis axis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
    // Kept between layout passes (every frame), so laying out allocates nothing once grown.
    mutable std::vector<RectTransform*> children_;
};

}  // namespace engine::ui
