/*
 * Builds one shared render material from an asset's authored fields, and registers the asset type
 * and its float entries by name. The material is made on first request and cached, so callers that
 * use the same asset get the same pointer. Loading discards the cache and builds again. A cached
 * material does not follow later changes to the asset's fields.
 */
#include "engine/content/MaterialAsset.h"

#include "engine/render/Material.h"
#include "engine/serialize/ClassRegistry.h"

namespace engine::content {

const std::shared_ptr<render::Material>& MaterialAsset::GetMaterial() {
    if (!material_) {
        material_ = std::make_shared<render::Material>(Name().empty() ? "Material" : Name(), _baseColor);
        for (const MaterialFloat& f : _floats) material_->SetFloat(f.name, f.value);
        material_->SetTexture(_texture);
    }
    return material_;
}

void MaterialAsset::OnLoaded() {
    // Without the reset GetMaterial would hand back the material built from the previous fields.
    // Pointers copied earlier keep that one alive.
    material_.reset();
    GetMaterial();
}

}  // namespace engine::content

namespace {
using engine::content::MaterialAsset;
using engine::content::MaterialFloat;

// The comma expression drops Register's result and yields true, so initialising this constant is
// what runs the registration.
[[maybe_unused]] const bool kMaterialFloat =
    (engine::Register<MaterialFloat>("MaterialFloat",
                                     [](engine::ClassBuilder<MaterialFloat>& c) {
                                         c.Field("name", &MaterialFloat::name);
                                         c.Field("value", &MaterialFloat::value, 0.0f);
                                     }),
     true);

[[maybe_unused]] const bool kMaterialAsset =
    (engine::Register<MaterialAsset, engine::Asset>("MaterialAsset",
                                                    [](engine::ClassBuilder<MaterialAsset>& c) {
                                                        c.Field("_baseColor", &MaterialAsset::_baseColor);
                                                        c.Field("_texture", &MaterialAsset::_texture);
                                                        c.Field("_floats", &MaterialAsset::_floats);
                                                    }),
     true);
}  // namespace
