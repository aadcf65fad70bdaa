#pragma once
// Anything that can tell whether it holds a resource object right now (a carrier's tray).

namespace barkeep {

class IResourceHolder {
public:
    virtual ~IResourceHolder() = default;
    virtual bool HasResource() const = 0;
};

}  // namespace barkeep
