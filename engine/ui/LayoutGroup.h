#pragma once
// Layout containers: they place their active children (those with a RectTransform) in child order
// every layout pass. Children are anchored to the container's top-left corner; their pivots are
// kept. Padding and spacing are in canvas units.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Where content smaller than the container sits.
enum class ChildAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class LayoutGroup : public Component, public ILayoutController, public ILayoutElement {
public:
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& p) {
        padding_ = p;
        Layout::MarkDirty(*this);
    }
    ChildAlignment GetChildAlignment() const { return alignment_; }
    void SetChildAlignment(ChildAlignment a) {
        alignment_ = a;
        Layout::MarkDirty(*this);
    }

    // Arranges the children now (the canvas also does it every layout pass).
    void ArrangeNow() { SetLayoutChildren(); }

protected:
    // Active children with a rectangle, in child order.
    void Children(std::vector<RectTransform*>& out) const;
    RectTransform* OwnRect() const;
    // Fractions of free space left of / above the content for the alignment.
    glm::vec2 AlignmentFraction() const;
    // Puts a child's rectangle at a top-left offset (x right, y down) from the container's
    // top-left corner with a size.
    static void Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);

    Padding padding_;
    ChildAlignment alignment_ = ChildAlignment::UpperLeft;
};

// Shared by the horizontal and vertical groups: one row or one column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) {
        spacing_ = s;
        Layout::MarkDirty(*this);
    }
    // Control: the group sets the child's size on that axis (its preferred size; the full
    // inner size across the main axis when also forced to expand). Expand: along the main axis,
    // free space is shared equally between controlled children.
    bool ChildControlWidth() const { return controlWidth_; }
    bool ChildControlHeight() const { return controlHeight_; }
    void SetChildControlSize(bool width, bool height) {
        controlWidth_ = width;
        controlHeight_ = height;
        Layout::MarkDirty(*this);
    }
    bool ChildForceExpandWidth() const { return expandWidth_; }
    bool ChildForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpand(bool width, bool height) {
        expandWidth_ = width;
        expandHeight_ = height;
        Layout::MarkDirty(*this);
    }
    bool ReverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) {
        reverse_ = v;
        Layout::MarkDirty(*this);
    }

    void SetLayoutChildren() override;
    glm::vec2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    float spacing_ = 0.0f;
    bool controlWidth_ = false, controlHeight_ = false;
    bool expandWidth_ = false, expandHeight_ = false;
    bool reverse_ = false;
    bool vertical_;
    // Kept between layout passes (every frame), so laying out allocates nothing once grown.
    mutable std::vector<RectTransform*> children_;
    std::vector<glm::vec2> sizes_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine::ui
