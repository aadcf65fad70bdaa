/*
 * Narrows a resource or resource object to its bar type by checked cast; null and other kinds both
 * give null.
 */
#include "game/framework/resourceobjects/BarExtensions.h"

#include "game/framework/resourceobjects/BarResource.h"
#include "game/framework/resourceobjects/BarResourceObject.h"

namespace barkeep {

BarResource* BarExtensions::ToBar(Resource* resource) { return dynamic_cast<BarResource*>(resource); }

BarResourceObject* BarExtensions::ToBar(ResourceObject* resourceObject) {
    return dynamic_cast<BarResourceObject*>(resourceObject);
}

}  // namespace barkeep
