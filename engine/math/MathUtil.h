#pragma once
// Scalar helpers shared by gameplay and engine code.

namespace engine {

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// This is the engine's default rounding.
float RoundToEven(float value);
int RoundToEvenInt(float value);

// True when a and b differ by less than a relative tolerance (1e-6 of the larger magnitude)
// or a tiny absolute one near zero.
bool Approximately(float a, float b);

float Clamp01(float value);
float Clamp(float value, float lo, float hi);
// a + (b - a) * t with t clamped to 0..1; exact at t = 0 and t = 1.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Moves current towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Interpolates angles in degrees along the shortest way.
float LerpAngle(float a, float b, float t);
// Wraps t into [0, length); length <= 0 gives 0.
float Repeat(float t, float length);
// Bounces t between 0 and length.
float PingPong(float t, float length);
// Critically damped spring towards target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 3.402823466e+38f);

}  // namespace engine
