/*
 * Draws a stage tile from the player's progress. SetInfo stores the row's id, which UpdateData
 * then uses to look up stars and lock state, so it has to run first. The challenge variant ignores
 * the row and depends on the tutorial flag instead.
 */
#include "ui/lobby/stage/StageScroll_Item.hpp"

#include <algorithm>

#include "data/content/StageData.hpp"
#include "data/item/StarInventory.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"

namespace zib {

namespace {

constexpr const char* kTileCleared = "Sprite/UI/Lobby/StageTile";
constexpr const char* kTileNext = "Sprite/UI/Lobby/StageTileNext";
constexpr const char* kTileLocked = "Sprite/UI/Lobby/StageTileLocked";

} // namespace

void StageScroll_Item::SetInfo(const StageData* row)
{
    if (!row)
        return;
    stage_id_ = row->id_;
    if (obj_level_txt_)
        obj_level_txt_->SetText(row->stage_name_);
}

// With a top stage of 4, ids 1 to 4 are open and 5 is locked.
bool StageScroll_Item::Unlocked() const { return MyInfo::Instance().ClearTopStage() >= stage_id_; }

void StageScroll_Item::UpdateData()
{
    int32_t stars = StarInventory::Instance().GetStarCount(stage_id_);
    const bool unlocked = Unlocked();
    if (obj_lock_)
        obj_lock_->SetActive(!unlocked);
    if (i_btnStart)
        i_btnStart->SetInteractable(unlocked);
    if (stars > kStarMax)
        Log::Error("Number of stars is supposed to be below 3");
    // Caps the count at the images present, so the loop cannot index past the vector: 3 stars with
    // 2 images visits 2.
    stars = std::min(stars, static_cast<int32_t>(obj_img_stars_.size()));
    for (int32_t i = 0; i < stars; ++i)
        if (obj_img_stars_[static_cast<size_t>(i)])
            obj_img_stars_[static_cast<size_t>(i)]->SetActive(unlocked);
    if (i_imgTile) {
        // The open stage equal to the top value is the one to play next; lower ids count as
        // cleared.
        const bool next = unlocked && MyInfo::Instance().ClearTopStage() == stage_id_;
        const char* tile = !unlocked ? kTileLocked : (next ? kTileNext : kTileCleared);
        if (engine::Sprite picture = engine::Sprite::Load(tile))
            i_imgTile->SetSprite(std::move(picture));
    }
}

void StageScroll_Item_Challenge::SetInfo(const StageData*) {}

void StageScroll_Item_Challenge::UpdateData()
{
    gameObject()->SetActive(true);
    if (i_btnStart)
        i_btnStart->SetInteractable(MyInfo::Instance().isFinishTutorial());
}

} // namespace zib
