#pragma once
// Base of data assets: designer data loaded once from content/ and alive for the whole run.
// An asset keeps its identity (and any state the game gives it) across scene loads.

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    // The asset's name (its file name without extension) and its content path.
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    std::string LogName() const override { return name_; }

    // Set by the asset database when it loads the asset.
    void SetIdentity(std::string name, std::string path) {
        name_ = std::move(name);
        path_ = std::move(path);
    }

    // Called once after all of the asset's fields were read (references resolved).
    virtual void OnLoaded() {}

private:
    std::string name_;
    std::string path_;
};

}  // namespace engine
