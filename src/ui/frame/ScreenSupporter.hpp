#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Transform;
}

namespace zib {

// Moves and scales chosen nodes for the shape of the screen, once, when it first runs: squat screens (height
// over width at most 1.5, a tablet) take `ipad_`, tall ones (2.0 and up) `ratioHigher2_`, from 1.85 up to 2.0
// `ratioHigher1_85_`; between 1.5 and 1.85 (the 16:9 phone the screens are laid out for) nothing changes.
class ScreenSupporter final : public Component {
public:
    struct TransformSet {
        engine::Ref<engine::Transform> target_object_;
        bool dont_change_pos_ = false;
        engine::Vector3 pos_;
        float size_ = 1.0f;
        // (0, 0) keeps the uniform size_.
        engine::Vector2 scale_;
    };

    // Scene values.
    std::vector<TransformSet> ipad_;
    std::vector<TransformSet> ratioHigher2_;
    std::vector<TransformSet> ratioHigher1_85_;

    // The sets for a screen of height over width `ratio` (none in the 16:9 band).
    const std::vector<TransformSet>* SetsFor(float ratio) const;

protected:
    void Start() override;
};

} // namespace zib
