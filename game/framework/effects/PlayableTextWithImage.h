#pragma once
// A floating text with an icon ("+25" next to a coin).
//
// PlayablePooledTextWithImageBase<T> holds the label and the icon; its setters return the
// instance as T so calls chain:
//
//   text->SetPosition(p).SetSprite(money.Icon()).SetText("+25").Play();
//
// The icon's sprite at creation is its default: it is put back on every release, so a sprite set
// by one user never shows for the next. PlayableTextWithImageAnimation floats both up by
// _movementY world units over _duration while their alpha goes from _startAlpha to _endAlpha.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/math/Color.h"
#include "engine/math/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/effects/PlayablePooledObject.h"

namespace barkeep {

template <class T>
struct PlayableTextWithImageFields;

template <class T>
class PlayablePooledTextWithImageBase : public PlayablePooledObject {
public:
    void Create() override {
        _thisT = static_cast<T*>(this);
        _transform = engine::TransformRef(GetTransform());
        if (engine::ui::Image* icon = _icon.Get()) _defaultSprite = icon->Sprite();
        PlayablePooledObject::Create();
    }
    void Despawn() override {
        if (engine::ui::Image* icon = _icon.Get()) icon->SetSprite(_defaultSprite);
        PlayablePooledObject::Despawn();
    }

    T& SetPosition(const glm::vec3& position) {
        SetWorldPosition(position);
        return *_thisT;
    }
    // Local to the parent. An on-screen anchor's parent is a canvas, not a place in the world:
    // there the position is taken from the scene origin.
    T& SetLocalPosition(const glm::vec3& position) {
        if (ScreenAnchor()) {
            SetWorldPosition(position);
        } else {
            GetTransform().SetLocalPosition(position);
        }
        return *_thisT;
    }
    T& SetText(const std::string& text) {
        if (engine::ui::Text* label = _text.Get()) label->SetText(text);
        return *_thisT;
    }
    // The text's colour.
    T& SetColor(const engine::Color& color) {
        if (engine::ui::Text* label = _text.Get()) label->SetColor(color);
        return *_thisT;
    }
    T& SetSprite(const std::string& sprite) {
        if (engine::ui::Image* icon = _icon.Get()) icon->SetSprite(sprite);
        return *_thisT;
    }

    engine::ui::Text* Label() const { return _text.Get(); }
    engine::ui::Image* Icon() const { return _icon.Get(); }
    const std::string& DefaultSprite() const { return _defaultSprite; }

protected:
    friend struct PlayableTextWithImageFields<T>;
    engine::Handle<engine::ui::Text> _text;
    engine::Handle<engine::ui::Image> _icon;
    T* _thisT = nullptr;
    engine::TransformRef _transform;
    std::string _defaultSprite;
};

class PlayableTextWithImageAnimation : public PlayablePooledTextWithImageBase<PlayableTextWithImageAnimation> {
public:
    void Play() override;

private:
    friend struct PlayableTextWithImageFields<PlayableTextWithImageAnimation>;
    float _movementY = 1.0f;
    float _duration = 1.0f;
    float _endAlpha = 0.0f;
    float _startAlpha = 1.0f;
    engine::Ease _ease = engine::Ease::Linear;
};

}  // namespace barkeep
