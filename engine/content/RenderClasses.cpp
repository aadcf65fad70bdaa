// Content registrations of the render components (see EngineClasses.h).

#include <array>
#include <string>
#include <vector>

#include "engine/content/MaterialAsset.h"
#include "engine/content/detail/Checks.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/TransformRef.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/LightShow.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/PrimitiveCharacter.h"
#include "engine/render/UiParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/serialize/ClassRegistry.h"

namespace engine::content {
namespace {

using render::PrimitiveType;

// The names content may use for _mesh come from this list. A new primitive needs an entry here, a
// larger array size and a mention in the error text below.
constexpr std::array<PrimitiveType, 6> kPrimitives = {PrimitiveType::Box,     PrimitiveType::Cylinder,
                                                      PrimitiveType::Sphere,  PrimitiveType::Capsule,
                                                      PrimitiveType::Plane,   PrimitiveType::Cone};

// The primitive named `name`; an unknown name is logged and gives a box.
PrimitiveType PrimitiveNamed(const std::string& name, const Object* context) {
    // The comparison is exact, including case: "Sphere" matches, while "sphere" runs through the
    // whole list and ends in the error and the box.
    for (PrimitiveType t : kPrimitives)
        if (name == render::ToString(t)) return t;
    Log::Error("_mesh: unknown primitive '" + name + "' (Box, Cylinder, Sphere, Capsule, Plane or Cone); drawing a box",
               context);
    return PrimitiveType::Box;
}

// Draws a primitive with either a shared material asset or a plain colour. The asset wins: when
// _material resolves, _color is not used at all.
class ContentMeshRenderer : public render::MeshRenderer {
public:
    std::string _mesh = "Box";
    Handle<MaterialAsset> _material;
    Color _color = Color::White();
    std::vector<MaterialFloat> _floats;
    bool _castShadow = false;

    void OnCreate() override {
        SetMesh(render::Mesh::Primitive(PrimitiveNamed(_mesh, this)));
        // GetMaterial returns the asset's cached material, so renderers naming the same asset are
        // given the same pointer and not a copy each.
        if (MaterialAsset* m = _material.Get())
            SetMaterial(m->GetMaterial());
        else
            SetColor(_color);
        // Set on this renderer and not on the shared material, after the material has been chosen.
        // Entries are applied in list order, so if a name occurs twice its later value is set
        // last.
        for (const MaterialFloat& f : _floats) SetFloat(f.name, f.value);
        SetCastShadow(_castShadow);
        MeshRenderer::OnCreate();
    }
};

// Carries the authored camera settings to the base setters before the base creation runs. The
// fields are not read again, so code that changes the camera later must use the setters.
class ContentCamera : public render::Camera {
public:
    float _fieldOfView = 60.0f;
    float _minHorizontalFieldOfView = 0.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    bool _main = true;
    Color _clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    // All 32 bits are set, so by default no layer is masked out. The setter takes the raw bits,
    // hence .value in OnCreate.
    LayerMask _cullingMask{0xFFFFFFFFu};

    void OnCreate() override {
        SetFieldOfView(_fieldOfView);
        SetMinHorizontalFieldOfView(_minHorizontalFieldOfView);
        // Both planes go in through one call, so the setter sees them as a pair.
        SetClipPlanes(_nearClipPlane, _farClipPlane);
        SetMain(_main);
        SetClearColor(_clearColor);
        SetCullingMask(_cullingMask.value);
        Camera::OnCreate();
    }
};

class ContentVirtualCamera : public render::VirtualCamera {
public:
    // These references are handed to the base in OnCreate as they are; nothing is looked up
    // through them in this class.
    TransformRef _follow;
    TransformRef _lookAt;
    glm::vec3 _followOffset{0.0f};
    glm::vec3 _trackedObjectOffset{0.0f};
    int _priority = 10;
    float _fieldOfView = 60.0f;
    bool _confine = false;
    glm::vec3 _confineMin{0.0f};
    glm::vec3 _confineMax{0.0f};

    void OnCreate() override {
        // The box is passed on only when _confine is set. With it off, _confineMin and _confineMax
        // are ignored even if they were authored.
        if (_confine) SetConfinement(_confineMin, _confineMax);
        SetFollow(_follow);
        SetLookAt(_lookAt);
        SetFollowOffset(_followOffset);
        SetTrackedObjectOffset(_trackedObjectOffset);
        SetPriority(_priority);
        SetFieldOfView(_fieldOfView);
        VirtualCamera::OnCreate();
    }
};

// Passes the blend time and the time scale choice to the brain before its own creation runs.
class ContentCameraBrain : public render::CameraBrain {
public:
    float _blendTime = 2.0f;
    bool _ignoreTimeScale = false;

    void OnCreate() override {
        SetBlendTime(_blendTime);
        SetIgnoreTimeScale(_ignoreTimeScale);
        CameraBrain::OnCreate();
    }
};

class ContentParticleSystem : public render::ParticleSystem {
public:
    render::ParticleSettings _settings;
    // One burst of 10 particles at time 0, used unless the content gives its own list.
    std::vector<render::ParticleBurst> _bursts{{0.0f, 10}};

    // Before the first OnEnable, which plays the system when playOnEnable is set.
    void OnCreate() override {
        // Assigns the whole struct through the returned reference, so every setting is replaced,
        // playOnEnable included.
        Settings() = _settings;
        SetBursts(_bursts);
        ParticleSystem::OnCreate();
    }
};

// Copies the authored colour, intensity and range into the light once, at creation.
class ContentPointLight : public render::PointLight {
public:
    Color _color = Color::White();
    float _intensity = 1.0f;
    float _range = 4.0f;

    void OnCreate() override {
        SetColor(_color);
        SetIntensity(_intensity);
        SetRange(_range);
    }
};

// Connects a light, a lamp renderer and an animator, and gives the show its two patterns. Parts
// and patterns are both passed at creation.
class ContentLightShow : public render::LightShow {
public:
    Handle<render::PointLight> _light;
    Handle<render::MeshRenderer> _lamp;
    Handle<Animator> _animator;
    render::LightShowPattern _firstShow;
    render::LightShowPattern _secondShow;

    void OnCreate() override {
        // The handles are passed as handles, without calling Get() here, unlike the material
        // handles in this file.
        SetParts(_light, _lamp, _animator);
        SetShows(_firstShow, _secondShow);
    }
};

// Applies the authored look and pose to a character built from several parts. Its creation order
// is the reverse of the other components here: the base runs first, because the fields are applied
// to parts that do not exist before it.
class ContentPrimitiveCharacter : public render::PrimitiveCharacter {
public:
    Handle<MaterialAsset> _material;
    Color _color = Color::White();
    bool _castShadow = true;
    float _speed = 0.0f;
    float _sitting = 0.0f;
    bool _carrying = false;
    float _angriness = 0.0f;

    void OnCreate() override {
        PrimitiveCharacter::OnCreate();  // makes the parts
        // As in the mesh renderer, a material that resolves replaces _color. It is set part by
        // part, and the parts then share that one material; a slot that returns null is skipped.
        if (MaterialAsset* m = _material.Get()) {
            for (size_t i = 0; i < kPartCount; ++i)
                if (render::MeshRenderer* part = Part(i)) part->SetMaterial(m->GetMaterial());
        } else {
            SetColor(_color);
        }
        SetCastShadow(_castShadow);
        SetSpeed(_speed);
        SetSitting(_sitting);
        SetCarrying(_carrying);
        // Zero means "not authored": the call is skipped, so the parts keep the value they already
        // have, for example one that a material asset sets through its own floats.
        if (_angriness != 0.0f) SetAngriness(_angriness);
        // Comes after speed, sitting and carrying have been set, so the pose is worked out from
        // the authored values and not from the defaults.
        ApplyPose();
    }
};

// Settings and bursts as authored; the sprite defaults to the renderer's soft dot.
class ContentUiParticleSystem : public render::UiParticleSystem {
public:
    render::ParticleSettings _settings;
    std::vector<render::ParticleBurst> _bursts{{0.0f, 10}};
    std::string _sprite{render::kSoftDotSprite};
    Color _color = Color::White();
    bool _unscaledTime = false;

    // Before the first OnEnable, which plays the system when playOnEnable is set.
    void OnCreate() override {
        // Settings and bursts are replaced as in ContentParticleSystem; the sprite, colour and
        // time source exist only for the UI version.
        Settings() = _settings;
        SetBursts(_bursts);
        SetSprite(_sprite);
        SetColor(_color);
        SetUseUnscaledTime(_unscaledTime);
        UiParticleSystem::OnCreate();
    }
};

// Runs once, when this constant is initialised. The plain structs come before the components that
// hold them, so ParticleBurst and ParticleSettings are known by the time the particle systems are
// described.
[[maybe_unused]] const bool kRegistered = [] {
    using render::ParticleBurst;
    using render::ParticleSettings;
    Register<ParticleBurst>("ParticleBurst", [](ClassBuilder<ParticleBurst>& c) {
        c.Field("time", &ParticleBurst::time, 0.0f);
        c.Field("count", &ParticleBurst::count, 10);
    });
    Register<ParticleSettings>("ParticleSettings", [](ClassBuilder<ParticleSettings>& c) {
        c.Field("duration", &ParticleSettings::duration, 1.0f);
        c.Field("looping", &ParticleSettings::looping, false);
        c.Field("playOnEnable", &ParticleSettings::playOnEnable, true);
        c.Field("lifetime", &ParticleSettings::lifetime, 1.0f);
        c.Field("speed", &ParticleSettings::speed, 2.0f);
        c.Field("size", &ParticleSettings::size, 0.2f);
        c.Field("gravity", &ParticleSettings::gravity, 0.0f);
        c.Field("color", &ParticleSettings::color);
        c.Field("fadeOut", &ParticleSettings::fadeOut, true);
        c.Field("worldSpace", &ParticleSettings::worldSpace, true);
    });

    // Registered as a value type, without a Component base, because ContentLightShow holds two of
    // them as fields.
    Register<render::LightShowPattern>("LightShowPattern", [](ClassBuilder<render::LightShowPattern>& c) {
        c.Field("colors", &render::LightShowPattern::colors);
        c.Field("stepSeconds", &render::LightShowPattern::stepSeconds, 0.5f);
        c.Field("minIntensity", &render::LightShowPattern::minIntensity, 0.5f);
        c.Field("maxIntensity", &render::LightShowPattern::maxIntensity, 2.0f);
    });
    Register<ContentPointLight, Component>("PointLight", [](ClassBuilder<ContentPointLight>& c) {
        c.Field("_color", &ContentPointLight::_color);
        c.Field("_intensity", &ContentPointLight::_intensity, 1.0f);
        c.Field("_range", &ContentPointLight::_range, 4.0f);
    });
    Register<ContentLightShow, Component>("LightShow", [](ClassBuilder<ContentLightShow>& c) {
        c.Field("_light", &ContentLightShow::_light);
        c.Field("_lamp", &ContentLightShow::_lamp);
        c.Field("_animator", &ContentLightShow::_animator);
        c.Field("_firstShow", &ContentLightShow::_firstShow);
        c.Field("_secondShow", &ContentLightShow::_secondShow);
    });
    Register<ContentMeshRenderer, Component>("MeshRenderer", [](ClassBuilder<ContentMeshRenderer>& c) {
        // The default is wrapped in std::string to give it the member's type; a bare literal would
        // be a character array.
        c.Field("_mesh", &ContentMeshRenderer::_mesh, std::string("Box"));
        c.Field("_material", &ContentMeshRenderer::_material);
        c.Field("_color", &ContentMeshRenderer::_color);
        c.Field("_floats", &ContentMeshRenderer::_floats);
        c.Field("_castShadow", &ContentMeshRenderer::_castShadow, false);
        // The pointer names the base class's method. It is listed by name next to the fields, so
        // content can refer to it as "SetCastShadow".
        c.Method("SetCastShadow", &render::MeshRenderer::SetCastShadow);
    });
    Register<ContentCamera, Component>("Camera", [](ClassBuilder<ContentCamera>& c) {
        c.Field("_fieldOfView", &ContentCamera::_fieldOfView, 60.0f);
        c.Field("_minHorizontalFieldOfView", &ContentCamera::_minHorizontalFieldOfView, 0.0f);
        c.Field("_nearClipPlane", &ContentCamera::_nearClipPlane, 0.3f);
        c.Field("_farClipPlane", &ContentCamera::_farClipPlane, 1000.0f);
        // True by default, so a camera that leaves out _main is created as a main camera; any
        // additional camera has to author false.
        c.Field("_main", &ContentCamera::_main, true);
        c.Field("_clearColor", &ContentCamera::_clearColor);
        c.Field("_cullingMask", &ContentCamera::_cullingMask);
    });
    Register<ContentVirtualCamera, Component>("VirtualCamera", [](ClassBuilder<ContentVirtualCamera>& c) {
        c.Field("_follow", &ContentVirtualCamera::_follow);
        c.Field("_lookAt", &ContentVirtualCamera::_lookAt);
        c.Field("_followOffset", &ContentVirtualCamera::_followOffset);
        c.Field("_trackedObjectOffset", &ContentVirtualCamera::_trackedObjectOffset);
        c.Field("_priority", &ContentVirtualCamera::_priority, 10);
        c.Field("_fieldOfView", &ContentVirtualCamera::_fieldOfView, 60.0f);
        c.Field("_confine", &ContentVirtualCamera::_confine, false);
        c.Field("_confineMin", &ContentVirtualCamera::_confineMin);
        c.Field("_confineMax", &ContentVirtualCamera::_confineMax);
        c.Method("SetPriority", &render::VirtualCamera::SetPriority);
    });
    Register<ContentCameraBrain, Component>("CameraBrain", [](ClassBuilder<ContentCameraBrain>& c) {
        c.Field("_blendTime", &ContentCameraBrain::_blendTime, 2.0f);
        c.Field("_ignoreTimeScale", &ContentCameraBrain::_ignoreTimeScale, false);
    });
    Register<ContentParticleSystem, Component>("ParticleSystem", [](ClassBuilder<ContentParticleSystem>& c) {
        // One field holds the whole settings struct; its members are described by the
        // ParticleSettings registration above.
        c.Field("_settings", &ContentParticleSystem::_settings);
        c.Field("_bursts", &ContentParticleSystem::_bursts);
        c.Method("Play", &render::ParticleSystem::Play);
    });
    Register<ContentPrimitiveCharacter, Component>("PrimitiveCharacter",
                                                   [](ClassBuilder<ContentPrimitiveCharacter>& c) {
                                                       c.Field("_material", &ContentPrimitiveCharacter::_material);
                                                       c.Field("_color", &ContentPrimitiveCharacter::_color);
                                                       // The default is true here but false for
                                                       // MeshRenderer: characters cast shadows unless told
                                                       // otherwise, single meshes do not.
                                                       c.Field("_castShadow", &ContentPrimitiveCharacter::_castShadow, true);
                                                       c.Field("_speed", &ContentPrimitiveCharacter::_speed, 0.0f);
                                                       c.Field("_sitting", &ContentPrimitiveCharacter::_sitting, 0.0f);
                                                       c.Field("_carrying", &ContentPrimitiveCharacter::_carrying, false);
                                                       c.Field("_angriness", &ContentPrimitiveCharacter::_angriness, 0.0f);
                                                       c.Method("SetCarrying", &render::PrimitiveCharacter::SetCarrying);
                                                   });
    Register<ContentUiParticleSystem, Component>("UiParticleSystem", [](ClassBuilder<ContentUiParticleSystem>& c) {
        c.Field("_settings", &ContentUiParticleSystem::_settings);
        c.Field("_bursts", &ContentUiParticleSystem::_bursts);
        // Must stay the same constant as the member's initialiser, or an omitted sprite could
        // differ between the description and the class.
        c.Field("_sprite", &ContentUiParticleSystem::_sprite, std::string(render::kSoftDotSprite));
        c.Field("_color", &ContentUiParticleSystem::_color);
        c.Field("_unscaledTime", &ContentUiParticleSystem::_unscaledTime, false);
        c.Method("Play", &render::UiParticleSystem::Play);
    });
    return true;
}();

}  // namespace
}  // namespace engine::content
