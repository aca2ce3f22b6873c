#pragma once

#include "library/GameNamespace.hpp"

namespace zib {

// Something that can freeze the tween and wait helpers: while IsPause reads
// true they neither move nor count down.
class INeedPauseState {
public:
    virtual ~INeedPauseState() = default;
    virtual bool IsPause() const = 0;
};

} // namespace zib
