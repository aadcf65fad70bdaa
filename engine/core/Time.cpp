/*
 * Passes each call on to the clock of the current world, looked up anew on every call, so values
 * follow whichever world is current. While no world exists, reads and writes land in one static
 * fallback state.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine::Time {
namespace {
TimeState& Clock() {
    static TimeState fallback;  // before any world exists
    return World::HasCurrent() ? World::Current().Clock() : fallback;
}
}  // namespace

float DeltaTime() {
    const TimeState& t = Clock();
    return t.inPhysicsStep ? t.fixedDeltaTime : t.deltaTime;
}
float UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float TimeScale() { return Clock().timeScale; }
void SetTimeScale(float scale) { Clock().timeScale = std::max(0.0f, scale); }
double GameTime() { return Clock().time; }
double RealTimeSinceStartup() { return Clock().unscaledTime; }
double TimeSinceSceneLoad() { return Clock().unscaledTime - Clock().sceneLoadTime; }
float FixedDeltaTime() { return Clock().fixedDeltaTime; }
// A step of zero or less is ignored and the old one stays, because World::Step subtracts this
// value from its accumulator to count the steps that are due.
void SetFixedDeltaTime(float step) {
    if (step > 0.0f) Clock().fixedDeltaTime = step;
}
uint64_t FrameCount() { return Clock().frameCount; }
int TargetFrameRate() { return Clock().targetFrameRate; }
void SetTargetFrameRate(int fps) { Clock().targetFrameRate = fps; }

}  // namespace engine::Time
