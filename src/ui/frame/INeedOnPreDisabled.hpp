#pragma once

#include "library/GameNamespace.hpp"

namespace zib {

// A component on an object that a tab page shows and hides with itself: told just before the page hides the
// object, while it is still shown (to give back a model it borrowed, for one).
class INeedOnPreDisabled {
public:
    virtual ~INeedOnPreDisabled() = default;
    virtual void OnPreDisabled() = 0;
};

} // namespace zib
