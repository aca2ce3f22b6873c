#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class HorizontalLayoutGroup;
class Image;
class Text;
class Transform;
}

namespace zib {

class ResultCharacterModel;
class Score;

// The screen after a run: "Stage Clear!" or "Game Over", the stage, the stars, the score and coins counting
// up, the player's cat, a rewarded ad that may be watched again and again, and the ways on: the lobby, the
// character screens, the store, the same stage again, the next stage. Every way out first closes the screen,
// which gives the borrowed cat back.
class Result final : public UIScreen {
public:
    // Scene values.
    engine::Ref<GameObject> i_objResultUI;
    engine::Ref<ResultCharacterModel> i_objResultCharacterModelUI;
    engine::Ref<Score> i_objScore;
    engine::Ref<engine::HorizontalLayoutGroup> i_horLayoutGroup;
    engine::Ref<GameObject> i_objNextStage;
    engine::Ref<engine::Image> i_imgAd;
    engine::Ref<engine::Text> i_txtAdCount;
    engine::Ref<engine::Text> i_txtStageLV;
    engine::Ref<engine::Text> i_txtState;
    engine::Ref<engine::Text> i_txtADS;
    engine::Ref<engine::Image> i_imgChallenge;
    std::vector<engine::Ref<engine::Transform>> i_trfStarHolder;
    // The ad offer's button (hidden when the ad's reward is not configured).
    engine::Ref<GameObject> i_objAdButton;

    // Found when the screen is created: the parent of the first star holder's parent.
    engine::Ref<engine::Transform> trf_starRoot;

    void Open() override;
    void SetResultUI();

    void OnClick_Home();
    void OnClick_Me();
    void OnClick_Shop();
    void OnClick_Store();
    void OnClick_Play();
    void OnClick_PlayNextStage();
    void OnClick_AdRewardVideo();
    void OnClick_BackButton() override { OnClick_Home(); }

protected:
    void Awake() override;
    void OnHidden() override;

private:
    // Pops and hides the screen; false when it had left already.
    bool LeaveOnce();

    // A rewarded ad was asked for and has not answered.
    bool m_bAdPending = false;
};

} // namespace zib
