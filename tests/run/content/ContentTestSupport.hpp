#pragma once

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace contenttest {

// A node by name anywhere below (and including) t, inactive ones too.
inline engine::Transform* FindBelow(engine::Transform* t, std::string_view name)
{
    if (t->gameObject()->name() == name)
        return t;
    for (const auto& child : t->gameObject()->children())
        if (engine::Transform* found = FindBelow(child->transform(), name))
            return found;
    return nullptr;
}

} // namespace contenttest
