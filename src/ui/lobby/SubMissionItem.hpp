#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

class Mission;
class SubMissionList;

// One mission of the current set: what to do, how far along it is, a clear mark once done, and the skip
// button of its kind (keys or coins, or a rewarded ad) while it is not.
class SubMissionItem final : public Component {
public:
    // Scene values; the price, the progress bar and the two skip captions are optional.
    engine::Ref<SubMissionList> m_SubMissionList;
    engine::Ref<engine::Text> i_txtDescription;
    engine::Ref<GameObject> i_btnSkipCoin;
    engine::Ref<engine::Text> i_txtSkipPrice;
    engine::Ref<GameObject> i_btnSkipAD;
    engine::Ref<GameObject> i_objClear;
    engine::Ref<engine::Image> i_imgProgressBar;
    engine::Ref<engine::Text> i_txtProgress;
    engine::Ref<engine::Text> i_txtSkipCoin;
    engine::Ref<engine::Text> i_txtSkipAD;
    // The currency of a paid skip (keys or coins), on the skip button; optional.
    engine::Ref<engine::Image> i_imgSkipCurrency;

    // The mission shown; a row given none is left as it is.
    void SetData(const std::shared_ptr<Mission>& mission);
    // Both skip buttons.
    void OnClick_Purchase() { SkipMission(); }
    void SkipMission();
    // Refreshes the owning list (every row).
    void SetDataList();

    const std::shared_ptr<Mission>& mission() const { return m_SubMission; }
    // The share of a goal reached, 0..1; a goal of zero (or less) reads 0.
    static float Progress(int64_t progress, int64_t goal);

private:
    std::shared_ptr<Mission> m_SubMission;
};

} // namespace zib
