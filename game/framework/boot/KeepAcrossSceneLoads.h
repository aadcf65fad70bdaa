#pragma once
// When created, marks the root of its scene object (and with it every child) to survive every
// later scene load.

#include "engine/core/Component.h"

namespace barkeep {

class KeepAcrossSceneLoads : public engine::Component {
public:
    void OnCreate() override;
};

}  // namespace barkeep
