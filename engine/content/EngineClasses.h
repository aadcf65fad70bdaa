#pragma once
// The engine components content can name. Linking the object library engine_content_classes
// registers them; nothing needs to be called.
//
// Each registered class derives from the engine component of the same name and holds the
// designer fields, which it applies through the component's setters in OnCreate (before the
// first OnEnable). Code keeps using the engine types: GetComponent<render::MeshRenderer>()
// finds a MeshRenderer loaded from content. Copies (Instantiate) take the fields as authored,
// so changes made at run time through the engine setters are not carried into copies.
//
// render:  MeshRenderer {_mesh: "Box"|"Cylinder"|"Sphere"|"Capsule"|"Plane"|"Cone", _material
//          (MaterialAsset {_baseColor, _texture, _floats}), _color (used when no material is
//          given), _floats, _castShadow},
//          Camera, VirtualCamera, CameraBrain, ParticleSystem, PrimitiveCharacter (posed by the
//          Animator on its own object when there is one), UiParticleSystem {_settings, _bursts,
//          _sprite, _color, _unscaledTime} on a UI object, PointLight {_color, _intensity,
//          _range}, LightShow {_light, _lamp (a MeshRenderer), _animator (its "PlaySecond"),
//          _firstShow, _secondShow: LightShowPattern {colors, stepSeconds, minIntensity,
//          maxIntensity}}
// ui:      Canvas, RectTransform, Image, RawImage, Text, Button (_onClick), Toggle
//          (_onValueChanged), TextInput {_text, _textComponent (the label), _placeholder,
//          _editingGraphic (shown while editing), _characterLimit, _contentType (0 any text,
//          1 whole number, 2 decimal number), _onValueChanged, _onEndEdit (string events)},
//          CanvasGroup, HorizontalLayoutGroup, VerticalLayoutGroup,
//          GridLayoutGroup, ContentSizeFitter, SafeArea, OnScreenJoystick, EventSystem
// physics: BoxCollider, SphereCollider, CapsuleCollider, CharacterController
// nav:     NavMeshAgent
//
// Enum fields are integers in the order the engine header declares the values.

#include <string_view>

namespace engine::content {

// The names above, for tools and tests that check the registrations.
inline constexpr std::string_view kEngineClassNames[] = {
    "MeshRenderer", "Camera", "VirtualCamera", "CameraBrain", "ParticleSystem", "PrimitiveCharacter",
    "UiParticleSystem", "PointLight", "LightShow",
    "Canvas", "RectTransform", "Image", "RawImage", "Text", "Button", "Toggle", "TextInput", "CanvasGroup",
    "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter", "SafeArea",
    "OnScreenJoystick", "EventSystem", "BoxCollider", "SphereCollider", "CapsuleCollider",
    "CharacterController", "NavMeshAgent"};

}  // namespace engine::content
