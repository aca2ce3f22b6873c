/*
 * Keeps the live tier icon set and lets the data layer reach it through a hook that looks the set
 * up on every call.
 */
#include "ui/setting/UISprite.hpp"

#include <memory>

namespace zib {

namespace {

// The data layer's view of whichever tier icon set is live.
class LiveUISprite final : public IUISprite {
public:
    Sprite GetSubAchievement(int32_t index) const override
    {
        const UISprite* sprites = UISprite::Instance();
        return sprites ? sprites->GetSubAchievement(index) : Sprite();
    }
};

} // namespace

void UISprite::Awake()
{
    // The first set to wake stays current; a hook that is already installed is left in place.
    if (s_instance)
        return;
    s_instance = this;
    if (!Hook<IUISprite>::Get())
        Hook<IUISprite>::Install(std::make_shared<LiveUISprite>());
}

Sprite UISprite::GetSubAchievement(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= i_asprSubAchievement.size())
        return {};
    return i_asprSubAchievement[static_cast<size_t>(index)];
}

} // namespace zib
