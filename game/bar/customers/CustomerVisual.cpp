/*
 * Dresses a customer at random when its OnStart runs. SetLooks only stores the renderer, the
 * character and their two lists; OnStart then draws one mesh name and one colour. The two halves
 * are independent: an empty list skips its half, and a missing target is logged without stopping
 * the other. SetLooks therefore has to come before OnStart, where the stored values are used.
 */
#include "game/bar/customers/CustomerVisual.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveCharacter.h"

namespace barkeep {

namespace {

using engine::render::PrimitiveType;
// A listed mesh name can only match one of these six types; any other name ends in the "unknown
// mesh" error.
constexpr std::array<PrimitiveType, 6> kPrimitives = {PrimitiveType::Box,     PrimitiveType::Cylinder,
                                                      PrimitiveType::Sphere,  PrimitiveType::Capsule,
                                                      PrimitiveType::Plane,   PrimitiveType::Cone};

// Needs a non-empty list, since an index drawn for an empty one would point at no element; both
// callers check first. Range's upper bound is taken as exclusive, so a list of 3 gives index 0, 1
// or 2.
template <class T>
const T& PickOne(const std::vector<T>& list) {
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void CustomerVisual::SetLooks(engine::render::MeshRenderer* renderer, std::vector<std::string> meshes,
                              engine::render::PrimitiveCharacter* character, std::vector<engine::Color> colors) {
    _customerSkinnedMeshRenderer = renderer;
    _customerMeshesList = std::move(meshes);
    _character = character;
    _customerColorsList = std::move(colors);
}

void CustomerVisual::OnStart() {
    if (!_customerMeshesList.empty()) {
        const std::string& name = PickOne(_customerMeshesList);
        engine::render::MeshRenderer* renderer = _customerSkinnedMeshRenderer.Get();
        if (!renderer) {
            engine::Log::Error("CustomerVisual: meshes are listed but no renderer is set", this);
        } else {
            bool found = false;
            for (PrimitiveType type : kPrimitives) {
                // The match is exact, so a name differing in case or with a stray space is not
                // found and the renderer keeps its mesh.
                if (name != engine::render::ToString(type)) continue;
                renderer->SetMesh(engine::render::Mesh::Primitive(type));
                found = true;
            }
            if (!found) engine::Log::Error("CustomerVisual: unknown mesh '" + name + "'", this);
        }
    }
    if (!_customerColorsList.empty()) {
        const engine::Color& color = PickOne(_customerColorsList);
        if (engine::render::PrimitiveCharacter* character = _character.Get())
            character->SetColor(color);
        else
            engine::Log::Error("CustomerVisual: colours are listed but no character is set", this);
    }
}

}  // namespace barkeep
