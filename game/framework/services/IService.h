#pragma once
// Marker base of everything the service registry hands out.
//
// Every service interface names itself with a stable dotted full name, used in the registry's
// messages, e.g.
//   class IAdsService : public barkeep::IService {
//   public:
//       static constexpr std::string_view kFullName = "Barkeep.Monetization.IAdsService";
//   };

#include <concepts>
#include <string_view>
#include <type_traits>

namespace barkeep {

class IService {
public:
    virtual ~IService() = default;
};

// A type the registry can hold: derives from IService and names itself.
template <class T>
concept ServiceType = std::is_base_of_v<IService, T> && requires {
    { T::kFullName } -> std::convertible_to<std::string_view>;
};

}  // namespace barkeep
