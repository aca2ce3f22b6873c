/*
 * Registers the first flag holder to wake as the shared one, and finds flags by a linear search
 * for the exact name.
 */
#include "ui/setting/FlagSprite.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace zib {

void FlagSprite::Awake()
{
    if (s_instance)
        return;
    s_instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

Sprite FlagSprite::GetFlag(std::string_view code) const
{
    for (const Sprite& flag : i_asprFlag)
        if (flag && flag.name() == code)
            return flag;
    return {};
}

} // namespace zib
