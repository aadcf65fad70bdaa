/*
 * Works out the colour and brightness of a light show from one running clock and pushes them to a
 * point light and a lamp. Each late update advances the clock by scaled game time, then asks the
 * animator which show to play and derives everything from the time alone. Both shows share that
 * clock, so switching joins the other show midway instead of at its start. Parts that are not set
 * are skipped.
 */
#include "engine/render/LightShow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"

namespace engine::render {

namespace {
constexpr float kTwoPi = 6.2831853f;
// Upper bound on what a show counts before wrapping, so long runs keep their precision.
constexpr float kWrapSeconds = 3600.0f;

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void LightShow::SetParts(Handle<PointLight> light, Handle<MeshRenderer> lamp, Handle<Animator> animator) {
    light_ = light;
    lamp_ = lamp;
    animator_ = animator;
}

void LightShow::SetShows(LightShowPattern first, LightShowPattern second) {
    first_ = std::move(first);
    second_ = std::move(second);
}

void LightShow::OnStart() {
    // Falls back to the animator on the same object only if none was handed over before the start.
    if (!animator_)
        if (Animator* own = GetComponent<Animator>()) animator_ = Handle<Animator>(own);
    Apply();
}

void LightShow::OnLateUpdate() {
    time_ += Time::DeltaTime();
    if (time_ > kWrapSeconds) time_ -= kWrapSeconds;
    Apply();
}

void LightShow::Apply() {
    Animator* animator = animator_.Get();
    static const int playSecond = Animator::StringToHash(kPlaySecondParameter);
    playing_ = animator && animator->GetBool(playSecond) ? 1 : 0;
    const LightShowPattern& show = playing_ == 1 ? second_ : first_;
    // The floor avoids dividing by zero for a step of 0.
    const float step = std::max(show.stepSeconds, 0.01f);
    const float steps = time_ / step;
    const float whole = std::floor(steps);
    const float frac = steps - whole;
    if (show.colors.empty()) {
        color_ = Color::White();
    } else {
        const size_t n = show.colors.size();
        // With steps of 0.5 s and three colours, 1.25 s gives 2.5 steps: halfway from colour 2
        // back to colour 0, with the pulse at its maximum.
        const size_t i = static_cast<size_t>(whole) % n;
        color_ = Lerp(show.colors[i], show.colors[(i + 1) % n], frac);
    }
    // Zero at both ends of a step, so the intensity runs on smoothly into the next one.
    const float pulse = 0.5f - 0.5f * std::cos(frac * kTwoPi);
    intensity_ = show.minIntensity + (show.maxIntensity - show.minIntensity) * pulse;
    if (PointLight* light = light_.Get()) {
        light->SetColor(color_);
        light->SetIntensity(intensity_);
    }
    if (MeshRenderer* lamp = lamp_.Get()) {
        lamp->SetColor(color_);
        lamp->SetFloat(kEmissionProperty, show.maxIntensity > 0.0f ? std::clamp(intensity_ / show.maxIntensity, 0.0f, 1.0f) : 0.0f);
    }
}

}  // namespace engine::render
