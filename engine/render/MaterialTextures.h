#pragma once
// Textures that materials name without a file: small images made in code, so a headless run or a
// test needs no asset for them.

#include <string_view>

#include "engine/render/Image.h"

namespace engine::render {

// The built-in texture called `name` (kChevronsTexture, ...); empty for any other name.
Image BuiltInTexture(std::string_view name);

// `size` x `size` pixels (clamped to 8..512): a white chevron pointing towards the last row
// (v = 1 when sampled), antialiased, on a band of faint white that leaves a clear margin at the
// left and right edges. One tile of a repeating pattern.
Image MakeChevrons(int size);

}  // namespace engine::render
