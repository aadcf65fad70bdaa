#pragma once
// A reference to a template file (a saved object tree that game code copies with Instantiate).
// Holds the content path and, once resolved, the loaded template.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class Template;

class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(const Template* templ);  // NOLINT: implicit like a handle

    // The content path ("demo/Coin.template.json"), empty when unset.
    const std::string& Path() const { return path_; }
    // The template, or nullptr when unset, not loaded or gone.
    Template* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const TemplateRef& other) const { return path_ == other.path_ && id_ == other.id_; }

    // Points at a loaded template (path taken from it).
    void Set(const Template* templ);
    // Keeps only a path (e.g. no template database was there to load it).
    void SetPath(std::string path);

private:
    std::string path_;
    ObjectId id_;
};

}  // namespace engine
