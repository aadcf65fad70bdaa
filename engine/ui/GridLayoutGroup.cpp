/*
 * Works out a grid's columns and rows, places each child in its cell and reports the size the grid
 * would like. SetLayoutChildren takes the counts from GridSize, shrinks them to the lines really
 * occupied, aligns that block and then maps each child index to a cell. PreferredSize shares
 * GridSize only for fixed counts; a flexible grid there ignores the current rectangle. Both fill
 * the same scratch vector, children_, so its contents last only until the next call of either.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows. A zero divisor yields 0, which
// PreferredSize relies on when there are no children.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

// A bad count still switches the constraint. Raising it to 1 keeps the divisor in GridSize
// positive.
void GridLayoutGroup::SetConstraint(GridConstraint c, int count) {
    constraint_ = c;
    if (count < 1) {
        Log::Error("GridLayoutGroup::SetConstraint: the count must be at least 1, got " + std::to_string(count), this);
        count = 1;
    }
    constraintCount_ = count;
    Layout::MarkDirty(*this);
}

glm::ivec2 GridLayoutGroup::GridSize(int n) const {
    if (n <= 0) return {0, 0};
    int cols = 1, rows = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        cols = constraintCount_;
        rows = CeilDiv(n, cols);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        rows = constraintCount_;
        cols = CeilDiv(n, rows);
    } else {
        const RectTransform* own = OwnRect();
        glm::vec2 size = own ? own->Rect().Size() : glm::vec2(0.0f);
        if (axis_ == GridAxis::Horizontal) {
            // n cells have only n - 1 gaps, so one extra spacing is added before dividing: width
            // 320, cell 100, spacing 10 gives 330 / 110 = 3 columns. The 0.001 stops float
            // rounding from losing a cell that fits exactly, and a container too small for one
            // cell still gets one.
            float avail = size.x - padding_.left - padding_.right + spacing_.x;
            float step = cellSize_.x + spacing_.x;
            cols = step > 0.0f ? std::max(1, static_cast<int>(std::floor(avail / step + 0.001f))) : 1;
            rows = CeilDiv(n, cols);
        } else {
            float avail = size.y - padding_.top - padding_.bottom + spacing_.y;
            float step = cellSize_.y + spacing_.y;
            rows = step > 0.0f ? std::max(1, static_cast<int>(std::floor(avail / step + 0.001f))) : 1;
            cols = CeilDiv(n, rows);
        }
    }
    return {cols, rows};
}

void GridLayoutGroup::SetLayoutChildren() {
    RectTransform* own = OwnRect();
    if (!own) return;
    std::vector<RectTransform*>& children = children_;
    Children(children);
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    glm::ivec2 grid = GridSize(n);
    // Cells along the start axis per line, and the block actually used.
    int perLine = axis_ == GridAxis::Horizontal ? grid.x : grid.y;
    // Counts only occupied lines. With 3 fixed columns, 4 children and a vertical axis, GridSize
    // gives 2 rows, so filling downwards uses ceil(4 / 2) = 2 columns, and alignment must not
    // count the third.
    int usedCols = axis_ == GridAxis::Horizontal ? std::min(grid.x, n) : CeilDiv(n, grid.y);
    int usedRows = axis_ == GridAxis::Horizontal ? CeilDiv(n, grid.x) : std::min(grid.y, n);
    glm::vec2 block{usedCols * cellSize_.x + std::max(0, usedCols - 1) * spacing_.x,
                    usedRows * cellSize_.y + std::max(0, usedRows - 1) * spacing_.y};
    glm::vec2 inner = own->Rect().Size() - glm::vec2(padding_.left + padding_.right, padding_.top + padding_.bottom);
    // The spare room is negative when the cells overflow the padded area; the block then overhangs
    // according to the alignment fraction.
    glm::vec2 start = glm::vec2(padding_.left, padding_.top) + (inner - block) * AlignmentFraction();

    bool flipX = corner_ == GridCorner::UpperRight || corner_ == GridCorner::LowerRight;
    bool flipY = corner_ == GridCorner::LowerLeft || corner_ == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = axis_ == GridAxis::Horizontal ? i % perLine : i / perLine;
        int y = axis_ == GridAxis::Horizontal ? i / perLine : i % perLine;
        // Mirrors within the occupied block, so with 3 used columns child 0 moves from column 0 to
        // 2 and an incomplete row stays against the start corner's side.
        if (flipX) x = usedCols - 1 - x;
        if (flipY) y = usedRows - 1 - y;
        glm::vec2 topLeft = start + glm::vec2(x * (cellSize_.x + spacing_.x), y * (cellSize_.y + spacing_.y));
        Place(*children[static_cast<size_t>(i)], topLeft, cellSize_);
    }
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
    std::vector<RectTransform*>& children = children_;
    Children(children);
    int n = static_cast<int>(children.size());
    glm::ivec2 grid;
    if (constraint_ == GridConstraint::Flexible) {
        // No fixed count: prefer a square block.
        int side = n > 0 ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))) : 0;
        grid = {side, CeilDiv(n, side)};
    } else {
        grid = GridSize(n);
        // Fixed counts may exceed the children; columns or rows beyond n would only add blank
        // space.
        grid = {std::min(grid.x, n), std::min(grid.y, n)};
    }
    return {padding_.left + padding_.right + grid.x * cellSize_.x + std::max(0, grid.x - 1) * spacing_.x,
            padding_.top + padding_.bottom + grid.y * cellSize_.y + std::max(0, grid.y - 1) * spacing_.y};
}

}  // namespace engine::ui
