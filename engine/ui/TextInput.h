#pragma once
// A one-line text field. Clicking it (while interactable) starts editing: typed text is appended,
// Backspace removes the last character, Enter or selecting something else ends editing.
// SetText and typing raise onValueChanged when the text changes; ending an edit raises onEndEdit.
// The text shows in the linked label; the placeholder graphic shows while the text is empty.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class Text;

class TextInput : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    Event<const std::string&>& OnValueChanged() { return onValueChanged_; }
    Event<const std::string&>& OnEndEdit() { return onEndEdit_; }

    // Maximum number of characters (code points); 0 means no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    Text* Label() const;
    void SetLabel(Text* label);
    Graphic* Placeholder() const;
    void SetPlaceholder(Graphic* g);

    bool IsEditing() const { return editing_; }
    void StartEditing();
    void EndEditing();

    void OnPointerClick(const PointerEvent& e) override;
    void OnDeselect() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    std::string Limited(std::string text) const;
    void ShowText();

    std::string text_;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
    Handle<Text> label_;
    Handle<Graphic> placeholder_;
    int characterLimit_ = 0;
    bool editing_ = false;
};

}  // namespace engine::ui
