#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
}

namespace zib {

// How much of the current mission set is done, as a filled bar; refreshed whenever it is shown. No set, or a
// set without missions, shows an empty bar.
class QuestGauge final : public Component {
public:
    // Scene values.
    engine::Ref<engine::Image> i_imgGaugeBar;

    void UpdateGauge();
    // The share of the current set's missions that are complete, 0..1.
    static float CompletedShare();

protected:
    void OnEnable() override { UpdateGauge(); }
};

} // namespace zib
