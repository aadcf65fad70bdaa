#pragma once
// A material as a data asset: a base colour, an optional texture (a built-in name such as
// "engine:chevrons" or a PNG path under content/, see render::Material) and named float
// properties. Every renderer that names the same asset file shares one Material, so they draw in
// one instanced batch.
//
//   { "$class": "MaterialAsset", "fields": { "_baseColor": [0.8, 0.5, 0.2], "_texture": "",
//     "_floats": [ {"name": "_Angriness", "value": 0.0} ] } }

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"

namespace engine::render {
class Material;
}

namespace engine::content {

// One named float of a material or of a renderer's overrides.
struct MaterialFloat {
    std::string name;
    float value = 0.0f;
};

class MaterialAsset : public Asset {
public:
    Color _baseColor = Color::White();
    std::string _texture;
    std::vector<MaterialFloat> _floats;

    // The shared material built from the fields (made on first use, or at load).
    const std::shared_ptr<render::Material>& GetMaterial();

    void OnLoaded() override;

private:
    std::shared_ptr<render::Material> material_;
};

}  // namespace engine::content
