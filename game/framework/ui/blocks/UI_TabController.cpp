/*
 * Pairs tab buttons with views by child index and switches between them. Load links each button to
 * its view, subscribes to its click and appends to _tabs and _clickTokens together, so that index
 * i means the same button in both. A click then runs from the button's Clicked event to SelectTab,
 * which walks the children again and tells each button whether it is the chosen one. OnDestroy
 * relies on the matching indices to end the subscriptions.
 */
#include "game/framework/ui/blocks/UI_TabController.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/ui/blocks/UI_TabButton.h"
#include "game/framework/ui/blocks/UI_TabView.h"

namespace barkeep {

void UI_TabController::Configure(engine::Transform* tabsParent, engine::Transform* viewsParent) {
    _tabsParent = tabsParent;
    _viewsParent = viewsParent;
}

void UI_TabController::Load() {
    engine::Transform* tabsParent = _tabsParent.Get();
    engine::Transform* viewsParent = _viewsParent.Get();
    if (!tabsParent || !viewsParent) {
        VaskelLogger::LogError("UI_TabController: the tabs or views parent is not set", this);
        return;
    }
    for (size_t i = 0; i < tabsParent->ChildCount(); ++i) {
        UI_TabButton* button = tabsParent->Child(i)->Owner().GetComponent<UI_TabButton>();
        if (!button) {
            VaskelLogger::LogError("UI_TabController: child " + std::to_string(i) + " of the tabs has no tab button",
                                   this);
            // The skipped child still uses up its index: if child 1 has no button, child 2 is
            // still paired with view 2, though it becomes entry 1 of _tabs.
            continue;
        }
        engine::Transform* viewObject = viewsParent->Child(i);
        UI_TabView* view = viewObject ? viewObject->Owner().GetComponent<UI_TabView>() : nullptr;
        if (!view)
            VaskelLogger::LogError("UI_TabController: tab " + std::to_string(i) + " has no view", this);
        _tabs.emplace_back(button);
        button->Initialize(view);
        _clickTokens.push_back(button->Clicked.Subscribe(*this, [this](UI_TabButton* b) { SelectTab(b); }));
    }
    // This also deselects the other tabs, which hides their views.
    if (!_tabs.empty()) SelectTab(_tabs[0].Get());
}

void UI_TabController::OnDestroy() {
    for (size_t i = 0; i < _tabs.size() && i < _clickTokens.size(); ++i)
        if (UI_TabButton* button = _tabs[i].Get()) button->Clicked.Unsubscribe(_clickTokens[i]);
}

void UI_TabController::SelectTab(UI_TabButton* button) {
    engine::Transform* tabsParent = _tabsParent.Get();
    if (!tabsParent) return;
    // A null button matches no child, so passing null deselects every tab.
    for (engine::Transform* child : tabsParent->Children())
        if (UI_TabButton* each = child->Owner().GetComponent<UI_TabButton>()) each->SetSelected(each == button);
}

}  // namespace barkeep
