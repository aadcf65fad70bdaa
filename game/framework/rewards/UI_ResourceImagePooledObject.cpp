/*
 * Keeps one icon fit for reuse. The kind supplies its sprite, SetOriginalParent records the
 * rectangle it belongs under, and Despawn undoes the scale, rotation and parent that a flight may
 * have changed. Both references are handles, looked up on each use, so an image or parent that is
 * gone is skipped instead of followed.
 */
#include "game/framework/rewards/UI_ResourceImagePooledObject.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

void UI_ResourceImagePooledObject::InitializeWithKey(barkeep::Resource* key) {
    engine::ui::Image* image = _image.Get();
    if (!image) {
        engine::Log::Error("UI_ResourceImagePooledObject: no image is set; the icon stays blank", this);
        return;
    }
    // Without a key the image keeps whatever sprite it had.
    if (key) image->SetSprite(key->Icon());
}

void UI_ResourceImagePooledObject::Despawn() {
    PooledObject::Despawn();
    engine::Transform& t = GetTransform();
    // Position is not reset here; the reward animation places each icon anew.
    t.SetLocalScale(glm::vec3(1.0f));
    // glm takes w first, so this is the identity rotation.
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (engine::ui::RectTransform* parent = _originalParent.Get()) t.SetParent(&parent->GetTransform(), false);
}

void UI_ResourceImagePooledObject::SetVisible(bool show) {
    if (engine::ui::Image* image = _image.Get()) image->SetEnabled(show);
}

bool UI_ResourceImagePooledObject::IsVisible() const {
    const engine::ui::Image* image = _image.Get();
    // An enabled image does not count while the object or one above it is inactive.
    return image && image->Enabled() && GetObject().ActiveInHierarchy();
}

void UI_ResourceImagePooledObject::SetOriginalParent(engine::ui::RectTransform* parent) {
    _originalParent = parent;
    if (parent) GetTransform().SetParent(&parent->GetTransform(), false);
}

struct UI_ResourceImagePooledObjectFields {
    static void Describe(engine::ClassBuilder<UI_ResourceImagePooledObject>& c) {
        c.Field("_image", &UI_ResourceImagePooledObject::_image);
        c.Field("_originalParent", &UI_ResourceImagePooledObject::_originalParent);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UI_ResourceImagePooledObject, PooledObject>("UI_ResourceImagePooledObject",
                                                                  &UI_ResourceImagePooledObjectFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
