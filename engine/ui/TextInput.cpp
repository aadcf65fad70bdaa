/*
 * Takes each frame's typed characters while editing and passes the result through SetText, which
 * applies the limit, refreshes the label and placeholder and raises the change event. StartEditing
 * and EndEditing keep the editing flag, the editing graphic and the event system's selection in
 * step.
 */
#include "engine/ui/TextInput.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

// Removes trailing continuation bytes, then the lead byte: for C3 A9, first A9, then C3.
void PopCodePoint(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

Text* TextInput::Label() const { return label_.Get(); }
Graphic* TextInput::Placeholder() const { return placeholder_.Get(); }
Graphic* TextInput::EditingGraphic() const { return editingGraphic_.Get(); }

void TextInput::AppendTyped(std::string& text) const {
    for (char c : Input::TypedText()) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass this test, so the parts of multi-byte UTF-8 characters are kept
        // in Standard mode.
        if (byte < 0x20 || byte == 0x7f) continue;  // control characters
        if (contentType_ == TextContentType::Standard) {
            text.push_back(c);
            continue;
        }
        if (c >= '0' && c <= '9') {
            text.push_back(c);
        } else if (c == '-' && text.empty()) {
            text.push_back(c);
        } else if ((c == '.' || c == ',') && contentType_ == TextContentType::DecimalNumber &&
                   text.find('.') == std::string::npos) {
            // A comma is stored as a point, so the search above finds either: typing 1,5,2 gives
            // 1.52.
            text.push_back('.');
        }
    }
}

std::string TextInput::Limited(std::string text) const {
    if (characterLimit_ <= 0) return text;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        // Cuts at the first byte of the character over the limit, so none is split: with limit 2,
        // "aéb" is cut at byte 3 and keeps "aé".
        if (++count > characterLimit_) {
            text.resize(i);
            break;
        }
    }
    return text;
}

void TextInput::SetText(std::string text) {
    text = Limited(std::move(text));
    // Compared after limiting, so typing into a full field raises nothing.
    if (text == text_) return;
    text_ = std::move(text);
    ShowText();
    onValueChanged_.Raise(text_);
}

void TextInput::SetTextWithoutNotify(std::string text) {
    text_ = Limited(std::move(text));
    ShowText();
}

void TextInput::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    SetText(text_);
}

void TextInput::SetLabel(Text* label) {
    label_ = label;
    ShowText();
}

void TextInput::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    ShowText();
}

void TextInput::SetEditingGraphic(Graphic* g) {
    editingGraphic_ = g;
    ShowEditing();
}

void TextInput::ShowEditing() {
    if (Graphic* g = editingGraphic_.Get()) g->SetEnabled(editing_);
}

void TextInput::ShowText() {
    if (Text* label = label_.Get()) label->SetText(text_);
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void TextInput::StartEditing() {
    if (!IsInteractable()) return;
    editing_ = true;
    ShowEditing();
    if (EventSystem* es = EventSystem::Current()) es->SetSelected(&GetObject());
}

void TextInput::EndEditing() {
    if (!editing_) return;
    // Cleared before the selection changes, so an OnDeselect call from there returns at the guard
    // and onEndEdit is raised once.
    editing_ = false;
    ShowEditing();
    if (EventSystem* es = EventSystem::Current(); es && es->Selected() == &GetObject()) es->SetSelected(nullptr);
    onEndEdit_.Raise(text_);
}

void TextInput::OnPointerClick(const PointerEvent&) { StartEditing(); }

void TextInput::OnDeselect() { EndEditing(); }

void TextInput::OnDisable() {
    // Cleared directly rather than through EndEditing, so disabling raises no onEndEdit.
    editing_ = false;
    ShowEditing();
    Selectable::OnDisable();
}

void TextInput::OnUpdate() {
    if (!editing_) return;
    // Edits a copy, so typing and Backspace in one frame raise at most one change. Enter is
    // handled last so that onEndEdit carries that frame's text.
    std::string next = text_;
    AppendTyped(next);
    if (Input::GetKeyDown(Key::Backspace)) PopCodePoint(next);
    SetText(std::move(next));
    if (Input::GetKeyDown(Key::Enter)) EndEditing();
}

}  // namespace engine::ui
