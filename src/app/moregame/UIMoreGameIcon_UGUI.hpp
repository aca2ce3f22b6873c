#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
}

namespace zib {

// The picture slots of a cross-promotion view.
enum class ImageType : int32_t { BG = 0, Close = 1, More = 2, Start = 3, Icon = 4, GotIt = 5, Shadow = 6 };

// What a cross-promotion view offers: its image controls by slot.
class UIMoreGame_Interface {
public:
    virtual ~UIMoreGame_Interface() = default;
    virtual engine::Image* GetImage(ImageType type) const = 0;
    // Shows the whole picture in the slot; no picture hides the slot.
    virtual void SetImage(ImageType type, const engine::Sprite& texture) = 0;
    // The slot's opacity, its colour kept.
    virtual void SetAlpha(ImageType type, float value) = 0;
    virtual void SetActiveImage(ImageType type, bool isActive) = 0;
    virtual engine::Image* CheckImage(ImageType type) const = 0;
};

// A view with one image control per slot (scene values): the panel uses the first four, an icon slot the last
// three. A slot the scene left empty is none, and every operation on it does nothing.
class UIMoreGameIcon_UGUI : public Component, public UIMoreGame_Interface {
public:
    Ref<engine::Image> m_BgImg;
    Ref<engine::Image> m_CloseImg;
    Ref<engine::Image> m_MoreImg;
    Ref<engine::Image> m_StartImg;
    Ref<engine::Image> m_IconImg;
    Ref<engine::Image> m_GotImg;
    Ref<engine::Image> m_ShadowImg;

    UIMoreGameIcon_UGUI() = default;
    UIMoreGameIcon_UGUI(const UIMoreGameIcon_UGUI& other) = default;

    engine::Image* GetImage(ImageType type) const override;
    void SetImage(ImageType type, const engine::Sprite& texture) override;
    void SetAlpha(ImageType type, float value) override;
    void SetActiveImage(ImageType type, bool isActive) override;
    engine::Image* CheckImage(ImageType type) const override { return GetImage(type); }
};

} // namespace zib
