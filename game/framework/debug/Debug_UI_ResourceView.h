#pragma once
// One row of the debug menu for one resource kind: its icon, an amount field and buttons that
// add the amount to the wallet, take it away (never below 0) or set the kind to 0. The field's
// text is remembered per kind in the menu's data, saved on every change. A field that does not
// read as a whole number makes add and remove do nothing.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Image;
class TextInput;
}  // namespace engine::ui

namespace barkeep {

class Debug_UI_Menu;
class Resource;

class Debug_UI_ResourceView : public engine::Component {
public:
    void OnStart() override;
    void OnDestroy() override;

    // Remembers both, puts the kind's saved text into the amount field and shows the kind's icon.
    void Initialize(Resource* resource, Debug_UI_Menu* debugMenu);

    void AddResource();
    void RemoveResource();
    void NullifyResourceAmount();

    Resource* GetResource() const;
    engine::ui::TextInput* AmountInput() const;

    // For rows set up in code (tests); content sets these through the registry.
    void SetWidgets(engine::ui::Image* resourceIcon, engine::ui::TextInput* amountInput);

private:
    friend struct Debug_UI_ResourceViewFields;
    // The field's whole number, or nothing (logged) when it is not one.
    std::optional<int> FieldAmount() const;
    // Adds `delta` to the kind's amount, kept within 0..int maximum.
    void Change(long long delta);
    void OnAmountTextChanged(const std::string& text);

    engine::Handle<engine::ui::Image> _resourceIcon;
    engine::Handle<engine::ui::TextInput> _amountInput;
    engine::Handle<Resource> _resource;
    engine::Handle<Debug_UI_Menu> _debugMenu;
    engine::Handle<engine::ui::TextInput> _subscribedInput;
    engine::EventToken _inputToken;
};

}  // namespace barkeep
