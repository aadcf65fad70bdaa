/*
 * Turns a camera's settings and its object's transform into view and projection matrices, and
 * maintains the shared registry list in which the main camera is looked up. Enabling a camera adds
 * it to that list; disabling or destroying it takes it out. Matrices are not cached: they are
 * rebuilt from the current fields and transform on each call, so a changed setting shows at once.
 * Projection and screen conversions share pixelSize_, which keeps aspect and pixel positions
 * consistent.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/internal/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine::render {

namespace {
constexpr float kMaxFieldOfView = 170.0f;  // a widened field never reaches a straight angle

// Taps on world canvases: the main camera's ray through a screen point (UI pixels, origin
// bottom-left), scaled to the camera's own pixel size.
bool MainCameraRay(World& world, glm::vec2 screenPoint, glm::vec3& origin, glm::vec3& direction) {
    Camera* camera = Camera::Main(world);
    glm::vec2 screen = ui::Screen::Size();
    if (!camera || !(screen.x > 0.0f) || !(screen.y > 0.0f)) return false;
    glm::vec2 pixels = camera->PixelSize();
    // Rescales and flips y. With an 800x600 UI and a 1600x1200 camera, the point (200, 150) from
    // the bottom-left becomes (400, 900) from the top-left.
    glm::vec2 topLeft{screenPoint.x / screen.x * pixels.x, (screen.y - screenPoint.y) / screen.y * pixels.y};
    Ray ray = camera->ScreenPointToRay(topLeft);
    origin = ray.origin;
    direction = ray.direction;
    return true;
}
}  // namespace

// The registry holds raw pointers, so one left behind here would dangle.
Camera::~Camera() { detail::RemoveKeepingOrder(detail::GetRegistry().cameras, this); }

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Written as negated comparisons so that NaN is rejected too.
    if (!(nearPlane > 0.0f) || !(farPlane > nearPlane)) {
        Log::Error("Camera clip planes need 0 < near < far; keeping the current planes", this);
        return;
    }
    near_ = nearPlane;
    far_ = farPlane;
}

void Camera::SetPixelSize(const glm::vec2& size) {
    if (!(size.x >= 1.0f) || !(size.y >= 1.0f)) {
        Log::Error("Camera pixel size must be at least 1x1; keeping the current size", this);
        return;
    }
    pixelSize_ = size;
}

glm::mat4 Camera::View() const {
    const Transform& t = GetTransform();
    return ViewMatrix(t.Position(), t.Rotation());
}

void Camera::SetMinHorizontalFieldOfView(float degrees) {
    if (!(degrees >= 0.0f && degrees < 180.0f)) {
        Log::Error("Camera minimum horizontal field of view must be from 0 up to 180 degrees; keeping the current one",
                   this);
        return;
    }
    minHorizontalFov_ = degrees;
}

float Camera::EffectiveFieldOfView() const {
    if (minHorizontalFov_ <= 0.0f) return fieldOfView_;
    const float halfHorizontal = glm::radians(minHorizontalFov_) * 0.5f;
    // Goes from horizontal to vertical through the half-angle tangents, whose ratio is the aspect.
    // A minimum of 60 degrees at aspect 0.5 needs about 98 degrees vertically; at 16:9 it needs
    // about 36, so a 60 degree field of view stays as it is.
    const float needed = glm::degrees(2.0f * std::atan(std::tan(halfHorizontal) / Aspect()));
    return std::max(fieldOfView_, std::min(needed, kMaxFieldOfView));
}

glm::mat4 Camera::Projection() const { return PerspectiveMatrix(EffectiveFieldOfView(), Aspect(), near_, far_); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::mat4 view = View();
    return WorldToScreen(Projection() * view, view, world, pixelSize_);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ScreenToRay(ViewProjection(), screen, pixelSize_);
}

// The size is copied once, here. Passing null returns the camera to the screen but leaves
// pixelSize_ at the old texture's size until SetPixelSize is called.
void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    targetTexture_ = std::move(texture);
    if (targetTexture_)
        pixelSize_ = {static_cast<float>(targetTexture_->Width()), static_cast<float>(targetTexture_->Height())};
}

Camera* Camera::Main(const World& world) {
    for (Camera* c : detail::GetRegistry().cameras)
        if (c->main_ && !c->targetTexture_ && &c->GetWorld() == &world) return c;
    return nullptr;
}

Camera* Camera::Main() { return World::HasCurrent() ? Main(World::Current()) : nullptr; }

void Camera::OnEnable() {
    detail::AddUnique(detail::GetRegistry().cameras, this);
    // Every camera installs the same function. It looks up the main camera at the time of the tap,
    // so it doesn't matter which camera was enabled last.
    ui::Canvas::SetWorldRayFunction(&MainCameraRay);
}
void Camera::OnDisable() { detail::RemoveKeepingOrder(detail::GetRegistry().cameras, this); }

}  // namespace engine::render
