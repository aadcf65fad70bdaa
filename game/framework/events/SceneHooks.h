#pragma once
// Tiny scene hooks placed by designers.
//   DetachFromParentWhenCreated  makes its transform a root at creation, world position kept
//   DESTROY_ON_START             destroys its own object when it starts (before its first frame)
//   BatchObjects                 combines the static meshes below its object for drawing

#include "engine/core/Component.h"

namespace barkeep {

class DetachFromParentWhenCreated : public engine::Component {
public:
    void OnCreate() override;
};

class DESTROY_ON_START : public engine::Component {
public:
    void OnStart() override;
};

class BatchObjects : public engine::Component {
public:
    void OnStart() override;
    // The renderer already draws identical meshes in instanced batches, so there is nothing
    // to combine by hand; the call is kept for the designer hooks that ask for it.
    void Batch();

    void SetBatchOnStart(bool batchOnStart) { _batchOnStart = batchOnStart; }

private:
    friend struct BatchObjectsFields;
    bool _batchOnStart = false;
};

}  // namespace barkeep
