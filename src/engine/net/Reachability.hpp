#pragma once

namespace engine {

// Whether the internet can be reached, asked at each read (the game's "is
// online" check).
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool IsReachable() const = 0;
};

} // namespace engine
