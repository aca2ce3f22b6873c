#pragma once

#include "library/GameNamespace.hpp"

namespace zib::RevealHandOver {

// Whether a resource manager's model event came from the costume and wing reveal popup (PopupManager's
// curtain call), which borrows a model a tab holds while it plays and gives it back after.
bool IsRevealPopup(const void* requester);

} // namespace zib::RevealHandOver
