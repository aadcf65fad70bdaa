#pragma once
// Which filter a SimpleTrigger applies to what enters it. Values are stored in content.

#include <cstdint>

namespace barkeep {

enum class TriggerType : int32_t {
    GenericInterface = 0,  // a generic interface kind, by GenericTypeInfo
    GenericComponent = 1,  // a generic component kind, by GenericTypeInfo
    Interface = 2,         // an interface kind named by _stringValue
    Component = 3,         // a component kind named by _stringValue
    Layer = 4,             // the object's layer is in _triggerLayerMask
    Tag = 5,               // the object carries the tag _stringValue
};

}  // namespace barkeep
