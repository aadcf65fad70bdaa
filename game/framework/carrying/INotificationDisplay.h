#pragma once
// An on-screen notification (the "full" alert over a stack), as the presentation subsystem
// provides it. Place puts it at a local position under the object it belongs to.

#include <glm/vec3.hpp>

namespace barkeep {

class INotificationDisplay {
public:
    virtual ~INotificationDisplay() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Place(const glm::vec3& localPosition) = 0;
};

}  // namespace barkeep
