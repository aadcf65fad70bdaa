#pragma once
// A toilets complex as the bar manager sees it: registered while enabled, with the customers in
// its line. Its toilets, line and fights arrive with the toilets.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace barkeep {

class CustomerBase;

class ToiletsComplex : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Customers in this complex's line, not yet on a toilet.
    std::vector<engine::Handle<CustomerBase>> InComplexCustomersList;
};

}  // namespace barkeep
