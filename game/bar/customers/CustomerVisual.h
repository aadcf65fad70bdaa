#pragma once
// A customer's random look, chosen on its first frame: the renderer's mesh becomes one of
// _customerMeshesList (primitive names: Box, Cylinder, Sphere, Capsule, Plane, Cone), and the
// primitive character's colour one of _customerColorsList. Empty lists leave that part as it is.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine::render {
class MeshRenderer;
class PrimitiveCharacter;
}  // namespace engine::render

namespace barkeep {

class CustomerVisual : public engine::Component {
public:
    void OnStart() override;

    void SetLooks(engine::render::MeshRenderer* renderer, std::vector<std::string> meshes,
                  engine::render::PrimitiveCharacter* character, std::vector<engine::Color> colors);

private:
    friend struct CustomerPartsFields;
    engine::Handle<engine::render::MeshRenderer> _customerSkinnedMeshRenderer;
    std::vector<std::string> _customerMeshesList;
    engine::Handle<engine::render::PrimitiveCharacter> _character;
    std::vector<engine::Color> _customerColorsList;
};

}  // namespace barkeep
