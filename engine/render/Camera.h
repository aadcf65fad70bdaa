#pragma once
// A perspective camera at its object's transform. The main camera (the first enabled camera
// flagged main and without a target texture, in enable order) is the one the renderer draws the
// screen with. A camera with a target texture draws into that texture instead, before the main
// camera each frame (3D previews shown by a RawImage); usually its culling mask holds a single
// layer. Disabling the component (or deactivating its object) stops it drawing.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/CameraMath.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class World;
}

namespace engine::render {

class Camera : public Component {
public:
    Camera() = default;
    ~Camera() override;

    float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // The least horizontal field of view, degrees (0: none). On a screen narrower than that
    // allows, a portrait phone say, the vertical field widens so the sides stay in view.
    float MinHorizontalFieldOfView() const { return minHorizontalFov_; }
    void SetMinHorizontalFieldOfView(float degrees);  // 0 or more, under 180
    // The vertical field of view the projection uses: the field of view, widened for the floor.
    float EffectiveFieldOfView() const;
    float NearPlane() const { return near_; }
    float FarPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);

    bool IsMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }
    // Layers drawn by this camera (bit i = layer i).
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    const Color& ClearColor() const { return clearColor_; }
    // Render textures are cleared with the alpha too (0 lets the UI panel show through).
    void SetClearColor(const Color& color) { clearColor_ = color; }

    // The texture this camera draws into (kept alive while set), or null for the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);

    // Pixel size of what the camera draws into; the renderer keeps it current, headless code
    // may set it (defaults to 1280x720; a target texture's size once one is set).
    glm::vec2 PixelSize() const { return pixelSize_; }
    void SetPixelSize(const glm::vec2& size);
    float Aspect() const { return pixelSize_.x / pixelSize_.y; }

    glm::mat4 View() const;
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const { return Projection() * View(); }
    // See CameraMath.h for the screen space.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // The main camera of `world` (or of the current world), or nullptr.
    static Camera* Main(const World& world);
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float minHorizontalFov_ = 0.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    glm::vec2 pixelSize_{1280.0f, 720.0f};
    std::shared_ptr<RenderTexture> targetTexture_;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    Color clearColor_{0.19f, 0.3f, 0.47f, 1.0f};
    bool main_ = true;
};

}  // namespace engine::render
