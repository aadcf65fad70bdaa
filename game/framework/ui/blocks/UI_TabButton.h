#pragma once
// A tab's button: OnClick (bound to the button's click) raises Clicked with itself; SetSelected
// colours the tab image and shows the view's object exactly while selected.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
}

namespace barkeep {

class UI_TabView;

class UI_TabButton : public engine::Component {
public:
    engine::Event<UI_TabButton*> Clicked;

    void OnClick();
    void Initialize(UI_TabView* view);
    void SetSelected(bool selected);

    bool IsSelected() const { return _isSelected; }
    UI_TabView* View() const;
    void Configure(engine::ui::Image* tabImage, engine::Color unselected, engine::Color selected);

private:
    friend struct UiBlocksFields;
    bool _isSelected = false;
    engine::Handle<engine::ui::Image> _tabImage;
    engine::Color _unselected{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Color _selectedColor = engine::Color::White();
    engine::Handle<UI_TabView> _view;
};

}  // namespace barkeep
