/*
 * Arranges a container's children in one row or column. A pass collects the active children,
 * measures them all, hands out leftover main-axis space, then places them one after another from a
 * cursor. The same code serves both directions by indexing vectors with a main and a cross axis.
 * PreferredSize repeats the measuring without placing, so a parent group or fitter can ask for the
 * size the content needs.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::Children(std::vector<RectTransform*>& out) const {
    out.clear();
    for (Transform* child : GetTransform().Children()) {
        SceneObject& o = child->Owner();
        // Tests the child's own flag, so the group still finds its children while a parent is
        // inactive.
        if (!o.ActiveSelf()) continue;
        if (auto* rt = o.GetComponent<RectTransform>()) out.push_back(rt);
    }
}

RectTransform* LayoutGroup::OwnRect() const { return GetComponent<RectTransform>(); }

glm::vec2 LayoutGroup::AlignmentFraction() const {
    int i = static_cast<int>(alignment_);
    // Relies on the enum listing three columns per row: MiddleRight is 5, so 5 % 3 = 2 gives 1.0
    // across and 5 / 3 = 1 gives 0.5 down.
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
    glm::vec2 pivot = child.Pivot();
    // With both anchors on one point the parent's size drops out, so the size delta is the size
    // itself.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    // Offsets run down but anchored positions run up, hence the minus. A 100x40 child with a
    // centred pivot at offset (10, 20) gets (60, -40).
    child.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0f - pivot.y) * size.y)});
}

void HorizontalOrVerticalLayoutGroup::SetLayoutChildren() {
    RectTransform* own = OwnRect();
    if (!own) return;
    std::vector<RectTransform*>& children = children_;
    Children(children);
    if (children.empty()) return;
    if (reverse_) std::reverse(children.begin(), children.end());

    const int main = vertical_ ? 1 : 0;
    const int cross = 1 - main;
    glm::vec2 inner = own->Rect().Size() - glm::vec2(padding_.left + padding_.right, padding_.top + padding_.bottom);
    bool control[2] = {controlWidth_, controlHeight_};
    bool expand[2] = {expandWidth_, expandHeight_};

    std::vector<glm::vec2>& sizes = sizes_;
    sizes.clear();
    float total = spacing_ * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) {
        glm::vec2 size = c->Size();
        glm::vec2 preferred = Layout::PreferredSizeOf(c->GetObject());
        for (int axis = 0; axis < 2; ++axis) {
            if (control[axis]) size[axis] = preferred[axis];
        }
        // Expanding has an effect only on a controlled axis; otherwise the child keeps its own
        // size.
        if (control[cross] && expand[cross]) size[cross] = inner[cross];
        sizes.push_back(size);
        total += size[main];
    }
    if (control[main] && expand[main] && total < inner[main]) {
        // With 300 units inside, three children and a total of 240 including spacing, each child
        // grows by 20.
        float extra = (inner[main] - total) / static_cast<float>(children.size());
        for (glm::vec2& s : sizes) s[main] += extra;
        total = inner[main];
    }

    glm::vec2 align = AlignmentFraction();
    glm::vec2 start(padding_.left, padding_.top);
    // Content longer than the container starts at the leading padding and runs over the far edge.
    // The cross axis isn't clamped, so an oversized centred child sticks out on both sides.
    start[main] += std::max(0.0f, inner[main] - total) * align[main];
    float cursor = start[main];
    for (size_t i = 0; i < children.size(); ++i) {
        glm::vec2 topLeft;
        topLeft[main] = cursor;
        topLeft[cross] = start[cross] + (inner[cross] - sizes[i][cross]) * align[cross];
        Place(*children[i], topLeft, sizes[i]);
        cursor += sizes[i][main] + spacing_;
    }
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    // Refills the list SetLayoutChildren walks, so nothing called from that loop may ask this same
    // group for its preferred size.
    std::vector<RectTransform*>& children = children_;
    Children(children);
    const int main = vertical_ ? 1 : 0;
    const int cross = 1 - main;
    glm::vec2 size(0.0f);
    for (RectTransform* c : children) {
        glm::vec2 s = c->Size();
        glm::vec2 preferred = Layout::PreferredSizeOf(c->GetObject());
        if (controlWidth_) s.x = preferred.x;
        if (controlHeight_) s.y = preferred.y;
        size[main] += s[main];
        size[cross] = std::max(size[cross], s[cross]);
    }
    if (!children.empty()) size[main] += spacing_ * static_cast<float>(children.size() - 1);
    return size + glm::vec2(padding_.left + padding_.right, padding_.top + padding_.bottom);
}

}  // namespace engine::ui
