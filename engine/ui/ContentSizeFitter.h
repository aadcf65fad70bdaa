#pragma once
// Sizes its own rectangle to the preferred size of its content (a text or a layout group on the
// same object) on the axes set to PreferredSize, keeping the anchors.

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    FitMode HorizontalFit() const { return horizontal_; }
    FitMode VerticalFit() const { return vertical_; }
    void SetFit(FitMode horizontal, FitMode vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
        Layout::MarkDirty(*this);
    }
    void SetLayoutSelf() override;

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine::ui
