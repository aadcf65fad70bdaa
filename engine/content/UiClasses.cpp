// Content registrations of the UI components (see EngineClasses.h).

#include <string>

#include "engine/content/detail/Checks.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/serialize/DesignerEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace engine::content {
namespace {

using detail::CheckedEnum;

// Holds a canvas's authored settings until creation. The rectangle on the same object may be
// created first and then asks WorldSpace() for the mode, so that method has to work before
// OnCreate has run.
class ContentCanvas : public ui::Canvas {
public:
    ui::CanvasScaleMode _scaleMode = ui::CanvasScaleMode::ScaleWithScreenHeight;
    float _referenceHeight = ui::Canvas::kReferenceHeight;
    float _constantScaleFactor = 1.0f;
    int _sortOrder = 0;
    ui::CanvasRenderMode _renderMode = ui::CanvasRenderMode::ScreenSpaceOverlay;
    bool _billboard = false;
    bool _depthTest = true;
    bool _receivesTaps = false;

    // Reads the authored field, not the mode applied to the base, which may still be the base's
    // default at that point.
    bool WorldSpace() const { return _renderMode == ui::CanvasRenderMode::WorldSpace; }

    void OnCreate() override {
        // The 2 goes with the enum's number of values and must follow it if modes are added. The
        // next argument is the value to fall back on, and the field name and object are passed for
        // context.
        SetScaleMode(CheckedEnum(_scaleMode, 2, ui::CanvasScaleMode::ScaleWithScreenHeight, "_scaleMode", this));
        SetReferenceHeight(_referenceHeight);
        SetConstantScaleFactor(_constantScaleFactor);
        SetSortOrder(_sortOrder);
        // Tested by hand because the accepted values are 0 and 2 with a gap between them, which a
        // plain count cannot express: a 1 would pass a check for "below 3", but here it is logged
        // and becomes the screen overlay.
        if (_renderMode != ui::CanvasRenderMode::ScreenSpaceOverlay && !WorldSpace()) {
            Log::Error("_renderMode: " + std::to_string(static_cast<int>(_renderMode)) +
                           " is not a valid value (0 screen overlay, 2 world space)",
                       this);
            // Written back to the field as well, so that WorldSpace() and the mode applied below
            // agree.
            _renderMode = ui::CanvasRenderMode::ScreenSpaceOverlay;
        }
        SetRenderMode(_renderMode);
        SetBillboard(_billboard);
        SetDepthTest(_depthTest);
        SetReceivesTaps(_receivesTaps);
        Canvas::OnCreate();
    }
};

// Applies the authored rectangle, except where a root canvas decides it. There are three cases: an
// object that is no root canvas gets all the fields, a root world canvas gets everything but the
// position, and a root overlay canvas gets none.
class ContentRectTransform : public ui::RectTransform {
public:
    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};

    void OnCreate() override {
        // A root overlay canvas sizes its own rectangle to the screen; a root world canvas keeps
        // its size, and its transform places it (the canvas may not have run its own creation
        // yet, so its mode is applied first).
        ui::Canvas* canvas = GetComponent<ui::Canvas>();
        // An object without a canvas gives false here, and so does a nested canvas; both are
        // treated as ordinary rectangles.
        bool root = canvas && canvas->IsRootCanvas();
        // Null when there is no canvas, or when the canvas is not the content class; in the second
        // case the mode is taken from the canvas itself below.
        auto* content = dynamic_cast<ContentCanvas*>(canvas);
        // Only world space is applied early. The canvas sets the same mode again in its own
        // creation, so it does not matter which of the two components is created first.
        if (root && content && content->WorldSpace()) canvas->SetRenderMode(ui::CanvasRenderMode::WorldSpace);
        // Testing root first also guards the pointer, since root is false when canvas is null.
        bool world = root && canvas->RenderMode() == ui::CanvasRenderMode::WorldSpace;
        // For a root overlay canvas this is false, so an authored _sizeDelta such as 300 by 200 is
        // ignored there.
        if (!root || world) {
            SetAnchors(_anchorMin, _anchorMax);
            SetPivot(_pivot);
            SetSizeDelta(_sizeDelta);
            if (!world) SetAnchoredPosition(_anchoredPosition);
        }
        RectTransform::OnCreate();
    }
};

// Fields every graphic shares.
struct GraphicFields {
    Color _color = Color::White();
    bool _raycastTarget = true;

    // Works on any Graphic, so the image, raw image and text classes share it by passing *this.
    void ApplyTo(ui::Graphic& g) const {
        g.SetColor(_color);
        g.SetRaycastTarget(_raycastTarget);
    }
    template <class T>
    static void Describe(ClassBuilder<T>& c) {
        c.Field("_color", &GraphicFields::_color);
        c.Field("_raycastTarget", &GraphicFields::_raycastTarget, true);
    }
};

// Combines the shared graphic fields with a sprite and its fill settings, all applied before the
// base creation.
class ContentImage : public ui::Image, public GraphicFields {
public:
    std::string _sprite;
    ui::FillMethod _fillMethod = ui::FillMethod::None;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;

    void OnCreate() override {
        ApplyTo(*this);
        SetSprite(_sprite);
        // An invalid method falls back to None, the same value as the field's default. The 4 has
        // to match the number of fill methods.
        SetFillMethod(CheckedEnum(_fillMethod, 4, ui::FillMethod::None, "_fillMethod", this));
        SetFillAmount(_fillAmount);
        SetFillOrigin(_fillOrigin);
        SetFillClockwise(_fillClockwise);
        Image::OnCreate();
    }
};

// Content can set only the colour, the raycast flag and the UV rectangle; there is no sprite or
// texture field here, so the picture has to be supplied by code.
class ContentRawImage : public ui::RawImage, public GraphicFields {
public:
    glm::vec4 _uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void OnCreate() override {
        ApplyTo(*this);
        SetUvRect(_uvRect);
        RawImage::OnCreate();
    }
};

// Label whose text, size, alignment and wrapping come from content. The fields hold the starting
// values only: after creation the current text lives in the base, and _text is not updated with
// it.
class ContentText : public ui::Text, public GraphicFields {
public:
    std::string _text;
    float _fontSize = 32.0f;
    ui::HorizontalAlign _horizontalAlign = ui::HorizontalAlign::Left;
    ui::VerticalAlign _verticalAlign = ui::VerticalAlign::Top;
    bool _wrap = true;
    float _lineSpacing = 1.0f;
    bool _bestFit = false;
    float _bestFitMinSize = 10.0f;

    void OnCreate() override {
        ApplyTo(*this);
        SetText(_text);
        SetFontSize(_fontSize);
        // Each axis is checked on its own, so a bad vertical value falls back to Top and leaves a
        // valid horizontal one in place.
        SetAlignment(CheckedEnum(_horizontalAlign, 3, ui::HorizontalAlign::Left, "_horizontalAlign", this),
                     CheckedEnum(_verticalAlign, 3, ui::VerticalAlign::Top, "_verticalAlign", this));
        SetWrap(_wrap);
        SetLineSpacing(_lineSpacing);
        // The minimum size is passed even when best fit is off, because one call takes both.
        SetBestFit(_bestFit, _bestFitMinSize);
        Text::OnCreate();
    }
};

// Fields of the widgets a pointer operates.
struct SelectableFields {
    bool _interactable = true;
    Handle<ui::Graphic> _targetGraphic;
    ui::SelectableColors _colors;

    // Shared by the button, the toggle and the text input, which call it first in their OnCreate.
    void ApplyTo(ui::Selectable& s) const {
        s.SetInteractable(_interactable);
        s.SetColors(_colors);
        // The handle is resolved here, once. Assigning _targetGraphic afterwards has no effect on
        // the widget.
        s.SetTargetGraphic(_targetGraphic.Get());
    }
    template <class T>
    static void Describe(ClassBuilder<T>& c) {
        c.Field("_interactable", &SelectableFields::_interactable, true);
        c.Field("_targetGraphic", &SelectableFields::_targetGraphic);
        c.Field("_colors", &SelectableFields::_colors);
        // Described here and not in each widget, so the button, the toggle and the text input all
        // offer it under the same name.
        c.Method("SetInteractable", &ui::Selectable::SetInteractable);
    }
};

// Joins the click event used from code to the one authored in content: a click reaches _onClick
// through a subscription made at creation.
class ContentButton : public ui::Button, public SelectableFields {
public:
    DesignerEvent<> _onClick;

    void OnCreate() override {
        SelectableFields::ApplyTo(*this);
        // The lambda captures this, and the component is also passed as the first argument, which
        // ties the subscription to it. _onClick is read at each click, so it does not have to be
        // complete at this point.
        OnClick().Subscribe(*this, [this] { _onClick.Invoke(); });
        Button::OnCreate();
    }
};

// A switch whose starting state comes from content. Setting that state is kept apart from a change
// by the user: only later changes reach the authored _onValueChanged.
class ContentToggle : public ui::Toggle, public SelectableFields {
public:
    bool _isOn = true;
    Handle<ui::Graphic> _checkGraphic;
    DesignerEvent<bool> _onValueChanged;

    void OnCreate() override {
        SelectableFields::ApplyTo(*this);
        // The check graphic is given before the state, so the toggle already has it when the state
        // is set on the next line.
        SetCheckGraphic(_checkGraphic.Get());
        // Uses the variant that does not notify, and comes before the subscription, so loading a
        // toggle does not fire the authored event.
        SetIsOnWithoutNotify(_isOn);
        OnValueChanged().Subscribe(*this, [this](bool on) { _onValueChanged.Invoke(on); });
        Toggle::OnCreate();
    }
};

// Editable field that works on graphics placed elsewhere: a label, a placeholder and a graphic for
// editing, each reached through a handle. Text and rules are set first, then the base events are
// forwarded to the authored ones.
class ContentTextInput : public ui::TextInput, public SelectableFields {
public:
    std::string _text;
    Handle<ui::Text> _textComponent;
    Handle<ui::Graphic> _placeholder;
    Handle<ui::Graphic> _editingGraphic;
    int _characterLimit = 0;
    ui::TextContentType _contentType = ui::TextContentType::Standard;
    DesignerEvent<std::string> _onValueChanged;
    DesignerEvent<std::string> _onEndEdit;

    void OnCreate() override {
        SelectableFields::ApplyTo(*this);
        // The content type and the limit are set before the text, so the rules are in place when
        // the authored text arrives.
        SetContentType(CheckedEnum(_contentType, 3, ui::TextContentType::Standard, "_contentType", this));
        // 0 stands for no limit, so a negative value such as -5 is logged and treated as 0, which
        // allows text of any length.
        if (_characterLimit < 0) {
            Log::Error("_characterLimit: " + std::to_string(_characterLimit) + " is below 0; read as 0 (no limit)", this);
            _characterLimit = 0;
        }
        SetCharacterLimit(_characterLimit);
        SetLabel(_textComponent.Get());
        SetPlaceholder(_placeholder.Get());
        SetEditingGraphic(_editingGraphic.Get());
        // Set silently and before the subscriptions below, so the authored text does not count as
        // an edit.
        SetTextWithoutNotify(_text);
        // Both authored events receive the text as their argument. They are kept separate: one
        // follows changes of the value, the other the end of editing.
        OnValueChanged().Subscribe(*this, [this](const std::string& text) { _onValueChanged.Invoke(text); });
        OnEndEdit().Subscribe(*this, [this](const std::string& text) { _onEndEdit.Invoke(text); });
        TextInput::OnCreate();
    }
    // The label's own creation (after this one: it is a child) applies its authored text; the
    // field's text is shown again before the first frame.
    void OnStart() override { SetTextWithoutNotify(GetText()); }
};

// Copies four authored settings into the group before its creation. The defaults are full alpha,
// interactable, blocking raycasts and not ignoring parent groups.
class ContentCanvasGroup : public ui::CanvasGroup {
public:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;

    void OnCreate() override {
        SetAlpha(_alpha);
        SetInteractable(_interactable);
        SetBlocksRaycasts(_blocksRaycasts);
        SetIgnoreParentGroups(_ignoreParentGroups);
        CanvasGroup::OnCreate();
    }
};

// Fields of every layout container.
struct LayoutFields {
    ui::Padding _padding;
    ui::ChildAlignment _childAlignment = ui::ChildAlignment::UpperLeft;

    // The object is passed separately because this struct is not an Object, while the enum check
    // needs one as its context.
    void ApplyTo(ui::LayoutGroup& g, const Object* context) const {
        g.SetPadding(_padding);
        // The 9 stands for the number of alignments and must be changed along with the enum.
        g.SetChildAlignment(CheckedEnum(_childAlignment, 9, ui::ChildAlignment::UpperLeft, "_childAlignment", context));
    }
    template <class T>
    static void Describe(ClassBuilder<T>& c) {
        c.Field("_padding", &LayoutFields::_padding);
        c.Field("_childAlignment", &LayoutFields::_childAlignment);
    }
};

// A row or a column.
template <class Group>
class ContentLineLayout : public Group, public LayoutFields {
public:
    // The defaults only place the children: their sizes are neither controlled nor expanded until
    // content asks for it, separately for width and height.
    float _spacing = 0.0f;
    bool _childControlWidth = false;
    bool _childControlHeight = false;
    bool _childForceExpandWidth = false;
    bool _childForceExpandHeight = false;
    bool _reverseArrangement = false;

    void OnCreate() override {
        // The first argument is the group to configure, the second the same component as context
        // for the enum check.
        LayoutFields::ApplyTo(*this, this);
        // The explicit this-> is required: Group is a template parameter, so the compiler does not
        // search it for an unqualified name.
        this->SetSpacing(_spacing);
        this->SetChildControlSize(_childControlWidth, _childControlHeight);
        this->SetChildForceExpand(_childForceExpandWidth, _childForceExpandHeight);
        this->SetReverseArrangement(_reverseArrangement);
        Group::OnCreate();
    }
    // A static member and not a lambda, so the row and the column can both be registered with the
    // same description.
    static void Describe(ClassBuilder<ContentLineLayout>& c) {
        // Needs the qualifier, because the Describe of this class hides the one inherited from
        // LayoutFields.
        LayoutFields::Describe(c);
        c.Field("_spacing", &ContentLineLayout::_spacing, 0.0f);
        c.Field("_childControlWidth", &ContentLineLayout::_childControlWidth, false);
        c.Field("_childControlHeight", &ContentLineLayout::_childControlHeight, false);
        c.Field("_childForceExpandWidth", &ContentLineLayout::_childForceExpandWidth, false);
        c.Field("_childForceExpandHeight", &ContentLineLayout::_childForceExpandHeight, false);
        c.Field("_reverseArrangement", &ContentLineLayout::_reverseArrangement, false);
    }
};

// Shares padding and alignment with the line layouts, but its _spacing is a pair, one value for
// each axis, where theirs is a single number.
class ContentGridLayoutGroup : public ui::GridLayoutGroup, public LayoutFields {
public:
    glm::vec2 _cellSize{100.0f, 100.0f};
    glm::vec2 _spacing{0.0f};
    ui::GridCorner _startCorner = ui::GridCorner::UpperLeft;
    ui::GridAxis _startAxis = ui::GridAxis::Horizontal;
    ui::GridConstraint _constraint = ui::GridConstraint::Flexible;
    int _constraintCount = 2;

    void OnCreate() override {
        LayoutFields::ApplyTo(*this, this);
        SetCellSize(_cellSize);
        SetSpacing(_spacing);
        SetStartCorner(CheckedEnum(_startCorner, 4, ui::GridCorner::UpperLeft, "_startCorner", this));
        SetStartAxis(CheckedEnum(_startAxis, 2, ui::GridAxis::Horizontal, "_startAxis", this));
        // The count is passed together with the constraint, whichever constraint is chosen; only
        // the constraint itself is checked here.
        SetConstraint(CheckedEnum(_constraint, 3, ui::GridConstraint::Flexible, "_constraint", this), _constraintCount);
        GridLayoutGroup::OnCreate();
    }
};

// Breaks the naming pattern of the other classes because the base is itself called
// ContentSizeFitter. Content still uses that plain name, given at the registration.
class ContentSizeFitterFields : public ui::ContentSizeFitter {
public:
    ui::FitMode _horizontalFit = ui::FitMode::Unconstrained;
    ui::FitMode _verticalFit = ui::FitMode::Unconstrained;

    void OnCreate() override {
        // The two axes are checked separately; an invalid mode leaves its axis Unconstrained and
        // does not touch the other.
        SetFit(CheckedEnum(_horizontalFit, 2, ui::FitMode::Unconstrained, "_horizontalFit", this),
               CheckedEnum(_verticalFit, 2, ui::FitMode::Unconstrained, "_verticalFit", this));
        ContentSizeFitter::OnCreate();
    }
};

// Connects a joystick to two rectangles found through handles, its base and its knob, and sets its
// radius.
class ContentJoystick : public ui::OnScreenJoystick {
public:
    float _radius = 120.0f;
    engine::Handle<ui::RectTransform> _base;
    engine::Handle<ui::RectTransform> _handle;

    // Before OnEnable, which hides the widgets until a press.
    void OnCreate() override {
        SetRadius(_radius);
        // Both handles are resolved at this moment, so changing _base or _handle later does not
        // move the joystick to other widgets.
        SetWidgets(_base.Get(), _handle.Get());
        OnScreenJoystick::OnCreate();
    }
};

// Passes the authored drag threshold to the event system before its creation.
class ContentEventSystem : public ui::EventSystem {
public:
    float _dragThreshold = 10.0f;

    void OnCreate() override {
        SetDragThreshold(_dragThreshold);
        EventSystem::OnCreate();
    }
};

// Runs once when this constant is initialised. Padding and SelectableColors come first because the
// layouts and the widgets hold them as fields.
[[maybe_unused]] const bool kRegistered = [] {
    // Registers the name alone, without fields. Several widgets hold a Handle<ui::Graphic>, which
    // may point at any kind of graphic, so the common base needs a name of its own.
    RegisterKind<ui::Graphic>("Graphic");
    Register<ui::Padding>("Padding", [](ClassBuilder<ui::Padding>& c) {
        c.Field("left", &ui::Padding::left, 0.0f);
        c.Field("right", &ui::Padding::right, 0.0f);
        c.Field("top", &ui::Padding::top, 0.0f);
        c.Field("bottom", &ui::Padding::bottom, 0.0f);
    });
    Register<ui::SelectableColors>("SelectableColors", [](ClassBuilder<ui::SelectableColors>& c) {
        c.Field("normal", &ui::SelectableColors::normal);
        c.Field("pressed", &ui::SelectableColors::pressed);
        c.Field("disabled", &ui::SelectableColors::disabled);
    });

    Register<ContentCanvas, Component>("Canvas", [](ClassBuilder<ContentCanvas>& c) {
        c.Field("_scaleMode", &ContentCanvas::_scaleMode);
        // Uses the same constant as the member's initialiser, so the two cannot drift apart.
        c.Field("_referenceHeight", &ContentCanvas::_referenceHeight, ui::Canvas::kReferenceHeight);
        c.Field("_constantScaleFactor", &ContentCanvas::_constantScaleFactor, 1.0f);
        c.Field("_sortOrder", &ContentCanvas::_sortOrder, 0);
        c.Field("_renderMode", &ContentCanvas::_renderMode);
        c.Field("_billboard", &ContentCanvas::_billboard, false);
        c.Field("_depthTest", &ContentCanvas::_depthTest, true);
        c.Field("_receivesTaps", &ContentCanvas::_receivesTaps, false);
    });
    Register<ContentRectTransform, Component>("RectTransform", [](ClassBuilder<ContentRectTransform>& c) {
        c.Field("_anchorMin", &ContentRectTransform::_anchorMin);
        c.Field("_anchorMax", &ContentRectTransform::_anchorMax);
        c.Field("_pivot", &ContentRectTransform::_pivot);
        c.Field("_anchoredPosition", &ContentRectTransform::_anchoredPosition);
        c.Field("_sizeDelta", &ContentRectTransform::_sizeDelta);
    });
    Register<ContentImage, Component>("Image", [](ClassBuilder<ContentImage>& c) {
        // The shared fields are described by the same struct that applies them, so a new one needs
        // changes only in GraphicFields.
        GraphicFields::Describe(c);
        c.Field("_sprite", &ContentImage::_sprite);
        c.Field("_fillMethod", &ContentImage::_fillMethod);
        c.Field("_fillAmount", &ContentImage::_fillAmount, 1.0f);
        c.Field("_fillOrigin", &ContentImage::_fillOrigin, 0);
        c.Field("_fillClockwise", &ContentImage::_fillClockwise, true);
        c.Method("SetFillAmount", &ui::Image::SetFillAmount);
    });
    Register<ContentRawImage, Component>("RawImage", [](ClassBuilder<ContentRawImage>& c) {
        GraphicFields::Describe(c);
        c.Field("_uvRect", &ContentRawImage::_uvRect);
    });
    Register<ContentText, Component>("Text", [](ClassBuilder<ContentText>& c) {
        GraphicFields::Describe(c);
        c.Field("_text", &ContentText::_text);
        c.Field("_fontSize", &ContentText::_fontSize, 32.0f);
        c.Field("_horizontalAlign", &ContentText::_horizontalAlign);
        c.Field("_verticalAlign", &ContentText::_verticalAlign);
        c.Field("_wrap", &ContentText::_wrap, true);
        c.Field("_lineSpacing", &ContentText::_lineSpacing, 1.0f);
        c.Field("_bestFit", &ContentText::_bestFit, false);
        c.Field("_bestFitMinSize", &ContentText::_bestFitMinSize, 10.0f);
        c.Method("SetText", &ui::Text::SetText);
    });
    Register<ContentButton, Component>("Button", [](ClassBuilder<ContentButton>& c) {
        SelectableFields::Describe(c);
        c.Field("_onClick", &ContentButton::_onClick);
        // Lets content name the click itself; the pointer is to the base method.
        c.Method("Click", &ui::Button::Click);
    });
    Register<ContentToggle, Component>("Toggle", [](ClassBuilder<ContentToggle>& c) {
        SelectableFields::Describe(c);
        c.Field("_isOn", &ContentToggle::_isOn, true);
        c.Field("_checkGraphic", &ContentToggle::_checkGraphic);
        c.Field("_onValueChanged", &ContentToggle::_onValueChanged);
        // Both variants are offered, so content can choose whether setting the state raises the
        // change event.
        c.Method("SetIsOn", &ui::Toggle::SetIsOn);
        c.Method("SetIsOnWithoutNotify", &ui::Toggle::SetIsOnWithoutNotify);
    });
    Register<ContentTextInput, Component>("TextInput", [](ClassBuilder<ContentTextInput>& c) {
        SelectableFields::Describe(c);
        c.Field("_text", &ContentTextInput::_text);
        c.Field("_textComponent", &ContentTextInput::_textComponent);
        c.Field("_placeholder", &ContentTextInput::_placeholder);
        c.Field("_editingGraphic", &ContentTextInput::_editingGraphic);
        c.Field("_characterLimit", &ContentTextInput::_characterLimit, 0);
        c.Field("_contentType", &ContentTextInput::_contentType);
        c.Field("_onValueChanged", &ContentTextInput::_onValueChanged);
        c.Field("_onEndEdit", &ContentTextInput::_onEndEdit);
        c.Method("SetText", &ui::TextInput::SetText);
        c.Method("SetTextWithoutNotify", &ui::TextInput::SetTextWithoutNotify);
        c.Method("StartEditing", &ui::TextInput::StartEditing);
        c.Method("EndEditing", &ui::TextInput::EndEditing);
    });
    Register<ContentCanvasGroup, Component>("CanvasGroup", [](ClassBuilder<ContentCanvasGroup>& c) {
        c.Field("_alpha", &ContentCanvasGroup::_alpha, 1.0f);
        c.Field("_interactable", &ContentCanvasGroup::_interactable, true);
        c.Field("_blocksRaycasts", &ContentCanvasGroup::_blocksRaycasts, true);
        c.Field("_ignoreParentGroups", &ContentCanvasGroup::_ignoreParentGroups, false);
        c.Method("SetAlpha", &ui::CanvasGroup::SetAlpha);
    });
    using Row = ContentLineLayout<ui::HorizontalLayoutGroup>;
    using Column = ContentLineLayout<ui::VerticalLayoutGroup>;
    // Row and Column are two instances of one template; the name registered here is what tells
    // them apart in content.
    Register<Row, Component>("HorizontalLayoutGroup", &Row::Describe);
    Register<Column, Component>("VerticalLayoutGroup", &Column::Describe);
    Register<ContentGridLayoutGroup, Component>("GridLayoutGroup", [](ClassBuilder<ContentGridLayoutGroup>& c) {
        LayoutFields::Describe(c);
        c.Field("_cellSize", &ContentGridLayoutGroup::_cellSize);
        c.Field("_spacing", &ContentGridLayoutGroup::_spacing);
        c.Field("_startCorner", &ContentGridLayoutGroup::_startCorner);
        c.Field("_startAxis", &ContentGridLayoutGroup::_startAxis);
        c.Field("_constraint", &ContentGridLayoutGroup::_constraint);
        c.Field("_constraintCount", &ContentGridLayoutGroup::_constraintCount, 2);
    });
    Register<ContentSizeFitterFields, Component>("ContentSizeFitter", [](ClassBuilder<ContentSizeFitterFields>& c) {
        c.Field("_horizontalFit", &ContentSizeFitterFields::_horizontalFit);
        c.Field("_verticalFit", &ContentSizeFitterFields::_verticalFit);
    });
    // Registered directly, without a Content class or a description, because no fields are
    // authored for it.
    Register<ui::SafeArea, Component>("SafeArea");
    Register<ContentJoystick, Component>("OnScreenJoystick", [](ClassBuilder<ContentJoystick>& c) {
        c.Field("_radius", &ContentJoystick::_radius, 120.0f);
        c.Field("_base", &ContentJoystick::_base);
        c.Field("_handle", &ContentJoystick::_handle);
    });
    Register<ContentEventSystem, Component>("EventSystem", [](ClassBuilder<ContentEventSystem>& c) {
        c.Field("_dragThreshold", &ContentEventSystem::_dragThreshold, 10.0f);
    });
    return true;
}();

}  // namespace
}  // namespace engine::content
