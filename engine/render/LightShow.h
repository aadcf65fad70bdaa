#pragma once
// Plays one of two light shows on a point light and, optionally, a lamp mesh: the colour steps
// through the show's colours (blending from one to the next over stepSeconds, round and round)
// and the intensity pulses between its minimum and maximum once per step. Which show plays is
// the animator's bool "PlaySecond" (false: the first, true: the second), read every frame, so
// whoever drives the animator picks the show. The lamp takes the colour and glows with it
// (kEmissionProperty follows the intensity, 1 at the maximum).

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine::render {

class MeshRenderer;
class PointLight;

struct LightShowPattern {
    std::vector<Color> colors;
    float stepSeconds = 0.5f;
    float minIntensity = 0.5f;
    float maxIntensity = 2.0f;
};

class LightShow : public Component {
public:
    static constexpr const char* kPlaySecondParameter = "PlaySecond";

    void SetParts(Handle<PointLight> light, Handle<MeshRenderer> lamp, Handle<Animator> animator);
    void SetShows(LightShowPattern first, LightShowPattern second);

    // 0 for the first show, 1 for the second.
    int PlayingShow() const { return playing_; }
    // The colour and intensity of the current moment of the show.
    Color CurrentColor() const { return color_; }
    float CurrentIntensity() const { return intensity_; }

    void OnStart() override;
    void OnLateUpdate() override;

protected:
    Handle<PointLight> light_;
    Handle<MeshRenderer> lamp_;
    Handle<Animator> animator_;
    LightShowPattern first_;
    LightShowPattern second_;

private:
    void Apply();

    float time_ = 0.0f;
    int playing_ = 0;
    Color color_ = Color::White();
    float intensity_ = 0.0f;
};

}  // namespace engine::render
