#pragma once
// Components that carry one shared reference so several components of a scene read (and
// subscribe to) the same reference object, local value and subscribers included.

#include "engine/core/Component.h"
#include "game/framework/values/ValueReference.h"

namespace barkeep {

class FloatReferenceHolder : public engine::Component {
public:
    barkeep::FloatReference& FloatReference() { return _floatReference; }

private:
    friend struct ReferenceHolderFields;
    barkeep::FloatReference _floatReference;
};

class IntReferenceHolder : public engine::Component {
public:
    barkeep::IntReference& IntReference() { return _intReference; }

private:
    friend struct ReferenceHolderFields;
    barkeep::IntReference _intReference;
};

}  // namespace barkeep
