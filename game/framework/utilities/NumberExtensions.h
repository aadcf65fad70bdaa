#pragma once
// Small numeric helpers used across the game.

namespace barkeep {

float AtLeast(float value, float min);
float AtMost(float value, float max);
float Clamp(float value, float min, float max);
float Clamp01(float value);
int FloorToInt(float value);
int CeilToInt(float value);
// Nearest integer, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
int RoundToInt(float value);

int AtLeast(int value, int min);
int AtMost(int value, int max);
int Clamp(int value, int min, int max);
// value / other as a float (other == 0 gives an infinity or NaN, as float division does).
float PortionOf(int value, int other);
// True when value % other == 0; false (and a logged error) for other == 0.
bool IsDivisibleBy(int value, int other);

template <class T>
T To(bool value, T valueIfTrue, T valueIfFalse) {
    return value ? valueIfTrue : valueIfFalse;
}
float ToFloat01(bool value);

}  // namespace barkeep
