#pragma once
// One announced grant: which kind, how much, and where on the screen it was claimed (overlay
// canvas space: screen pixels, origin bottom-left, y up). Structured bindings take it apart into
// (resource, amount, position) in that order.

#include <cstddef>
#include <tuple>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

class ResourceRewardEventData {
public:
    ResourceRewardEventData() = default;
    ResourceRewardEventData(barkeep::Resource* resource, int amount, const glm::vec3& screenPosition)
        : Resource(resource), Amount(amount), ScreenPosition(screenPosition) {}

    engine::Handle<barkeep::Resource> Resource;
    int Amount = 0;
    glm::vec3 ScreenPosition{0.0f};

    template <std::size_t I>
    auto get() const {
        if constexpr (I == 0) return Resource.Get();
        else if constexpr (I == 1) return Amount;
        else return ScreenPosition;
    }
};

}  // namespace barkeep

template <>
struct std::tuple_size<barkeep::ResourceRewardEventData> : std::integral_constant<std::size_t, 3> {};
template <>
struct std::tuple_element<0, barkeep::ResourceRewardEventData> {
    using type = barkeep::Resource*;
};
template <>
struct std::tuple_element<1, barkeep::ResourceRewardEventData> {
    using type = int;
};
template <>
struct std::tuple_element<2, barkeep::ResourceRewardEventData> {
    using type = glm::vec3;
};
