#pragma once
// Integer arithmetic on amounts (wallet amounts, object values, rewards) that stops at the ends
// of the int range instead of wrapping.

namespace barkeep {

int SaturatingAdd(int a, int b);
int SaturatingMultiply(int a, int b);

}  // namespace barkeep
