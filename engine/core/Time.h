#pragma once
// Game time of the current world. Scaled values stop while the time scale is 0;
// unscaled ("real") values keep running. Headless runs use a virtual clock.

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;           // scaled frame time
    float unscaledDeltaTime = 0.0f;   // real frame time
    float timeScale = 1.0f;
    double time = 0.0;                // scaled seconds since start
    double unscaledTime = 0.0;        // real seconds since start
    double sceneLoadTime = 0.0;       // real time at the last scene load
    float fixedDeltaTime = 0.02f;     // physics step, in scaled seconds
    double fixedTime = 0.0;           // scaled time of the last physics step
    double physicsAccumulator = 0.0;
    uint64_t frameCount = 0;
    uint64_t physicsStepCount = 0;
    int targetFrameRate = 60;
    bool inPhysicsStep = false;
};

// Static access to the current world's clock.
namespace Time {
float DeltaTime();  // inside a physics step: the fixed step
float UnscaledDeltaTime();
float TimeScale();
void SetTimeScale(float scale);  // negative values are clamped to 0
double GameTime();
double RealTimeSinceStartup();
double TimeSinceSceneLoad();
float FixedDeltaTime();
void SetFixedDeltaTime(float step);
uint64_t FrameCount();
int TargetFrameRate();
void SetTargetFrameRate(int fps);
}  // namespace Time

}  // namespace engine
