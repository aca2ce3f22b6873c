#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Button;
class Image;
class Text;
}

namespace zib {

class StageData;

// One stage on the stage screen: its name, a lock until the stage before it is cleared, and the stars won
// there. Its button starts the stage.
class StageScroll_Item : public Component {
public:
    static constexpr int32_t kStarMax = 3;

    // Scene values.
    engine::Ref<engine::Text> obj_level_txt_;
    engine::Ref<GameObject> obj_lock_;
    // The earned-star images, left to right (three expected).
    std::vector<engine::Ref<GameObject>> obj_img_stars_;
    engine::Ref<engine::Button> i_btnStart;
    // The tile: cleared, the next one to play, or locked (each its own picture).
    engine::Ref<engine::Image> i_imgTile;

    int32_t stage_id_ = 0;

    // The row's id and name; the challenge entry takes no row.
    virtual void SetInfo(const StageData* row);
    // Lock, stars and the button from the player's progress.
    virtual void UpdateData();

    bool Unlocked() const;
};

// The challenge run's entry: pressable once the first-run tutorial has been played through.
class StageScroll_Item_Challenge final : public StageScroll_Item {
public:
    void SetInfo(const StageData* row) override;
    void UpdateData() override;
};

} // namespace zib
