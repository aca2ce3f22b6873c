/*
 * Picks one list of placements from the screen's height over width and writes it to the nodes'
 * local scale and position once, at Start.
 */
#include "ui/frame/ScreenSupporter.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/Transform.hpp"

namespace zib {

const std::vector<ScreenSupporter::TransformSet>* ScreenSupporter::SetsFor(float ratio) const
{
    if (ratio <= 1.5f)
        return &ipad_;
    // Tested before 1.85, since a ratio such as 2.16 passes both tests and must get the taller
    // set.
    if (ratio >= 2.0f)
        return &ratioHigher2_;
    if (ratio >= 1.85f)
        return &ratioHigher1_85_;
    return nullptr;
}

void ScreenSupporter::Start()
{
    const int width = engine::Screen::width();
    if (width <= 0)
        return;
    const float ratio = static_cast<float>(engine::Screen::height()) / static_cast<float>(width);
    const std::vector<TransformSet>* sets = SetsFor(ratio);
    if (!sets)
        return;
    for (const TransformSet& set : *sets) {
        engine::Transform* target = set.target_object_.get();
        if (!target)
            continue;
        target->SetLocalScale({set.size_, set.size_, set.size_});
        // A non-zero scale_ replaces the uniform scale just written, with z set to 1.
        if (set.scale_.x != 0.0f || set.scale_.y != 0.0f)
            target->SetLocalScale({set.scale_.x, set.scale_.y, 1.0f});
        if (!set.dont_change_pos_)
            target->SetLocalPosition(set.pos_);
    }
}

} // namespace zib
