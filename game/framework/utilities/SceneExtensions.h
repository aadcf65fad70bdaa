#pragma once
// Helpers on transforms, components and arrays.

#include <cstddef>
#include <utility>

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace barkeep {

// Destroys the scene objects of all direct children (at the end of the frame).
void DestroyChildren(engine::Transform& transform);

// Turns `self` towards the horizontal direction of `other`'s position (height ignored) by at
// most `angularSpeed` degrees per second of scaled frame time.
void SmoothLookAt(engine::Component& self, const engine::Component& other, float angularSpeed);

// Length minus 1 (-1 for an empty container).
template <class Container>
int LastIndex(const Container& c) {
    return static_cast<int>(c.size()) - 1;
}

template <class Container>
void Swap(Container& c, std::size_t i, std::size_t j) {
    using std::swap;
    swap(c[i], c[j]);
}

}  // namespace barkeep
