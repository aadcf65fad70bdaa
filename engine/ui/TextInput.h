#pragma once
// A one-line text field. Clicking it (while interactable) starts editing: typed text is appended,
// Backspace removes the last character, Enter or selecting something else ends editing.
// SetText and typing raise onValueChanged when the text changes; ending an edit raises onEndEdit.
// The text shows in the linked label; the placeholder graphic shows while the text is empty and
// the editing graphic (a frame or caret) while editing. A content type keeps typed characters to
// those of a whole number or a decimal number; SetText is not filtered.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class Text;

// What typing may add: any printable character, digits with a leading minus, or those and one
// decimal point (a comma types as a point).
enum class TextContentType { Standard, IntegerNumber, DecimalNumber };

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

    TextContentType ContentType() const { return contentType_; }
    void SetContentType(TextContentType type) { contentType_ = type; }

    Text* Label() const;
    void SetLabel(Text* label);
    Graphic* Placeholder() const;
    void SetPlaceholder(Graphic* g);
    Graphic* EditingGraphic() const;
    void SetEditingGraphic(Graphic* g);

    bool IsEditing() const { return editing_; }
    void StartEditing();
    void EndEditing();

    void OnPointerClick(const PointerEvent& e) override;
    void OnDeselect() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    std::string Limited(std::string text) const;
    // Appends what was typed this frame, as the content type allows.
    void AppendTyped(std::string& text) const;
    void ShowText();
    void ShowEditing();

    std::string text_;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
    Handle<Text> label_;
    Handle<Graphic> placeholder_;
    Handle<Graphic> editingGraphic_;
    TextContentType contentType_ = TextContentType::Standard;
    int characterLimit_ = 0;
    bool editing_ = false;
};

}  // namespace engine::ui
