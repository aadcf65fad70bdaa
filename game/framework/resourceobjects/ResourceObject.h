#pragma once
// The object type of every resource stack.

#include "game/framework/resourceobjects/GenericResourceObject.h"

namespace barkeep {

class ResourceObject : public GenericResourceObject<barkeep::Resource> {};

}  // namespace barkeep
