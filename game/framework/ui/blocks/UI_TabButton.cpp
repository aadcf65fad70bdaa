/*
 * Passes clicks on through the Clicked event without changing its own state; a subscriber such as
 * UI_TabController decides which tab is chosen and answers with SetSelected.
 */
#include "game/framework/ui/blocks/UI_TabButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/framework/ui/blocks/UI_TabView.h"

namespace barkeep {

void UI_TabButton::Configure(engine::ui::Image* tabImage, engine::Color unselected, engine::Color selected) {
    _tabImage = tabImage;
    _unselected = unselected;
    _selectedColor = selected;
}

UI_TabView* UI_TabButton::View() const { return _view.Get(); }

void UI_TabButton::OnClick() { Clicked.Raise(this); }

void UI_TabButton::Initialize(UI_TabView* view) { _view = view; }

void UI_TabButton::SetSelected(bool selected) {
    _isSelected = selected;
    if (engine::ui::Image* image = _tabImage.Get()) image->SetColor(selected ? _selectedColor : _unselected);
    // A tab without a view still changes colour and state; only the page switch is skipped.
    if (UI_TabView* view = _view.Get()) view->GetObject().SetActive(selected);
}

}  // namespace barkeep
