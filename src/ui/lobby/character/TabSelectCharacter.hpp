#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "data/content/CostumeData.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/TabWindow.hpp"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
class Toggle;
class Transform;
}

namespace zib {

class CenterSelectItem;
class MainCharacterList;
class PanelManager_Select;

// The character tab: the characters along the top, a carousel that shows one costume of the chosen character
// at a time as its 3D model (spun with a drag), the names, and one button that selects an owned costume or
// buys a missing one. While open it borrows every costume model of the chosen character from the run (the
// resource manager's UI-start and UI-end events around it) and gives them back when it closes or the
// character changes.
class TabSelectCharacter final : public TabWindow {
public:
    static constexpr float m_nDefaultAngle = 30.0f;

    // Replays the shown model's first idle every seven seconds of game time.
    class CharacterRandomAnimator {
    public:
        static constexpr float DURATION_RANDOM_ANIMATION_REPLAY = 7.0f;
        static constexpr float DURATION_RANDOM_ANIMATION_REPLAY_DISABLED = -1.0f;

        bool m_isPlaying = true;
        float m_randomAnimationTimeLeft = DURATION_RANDOM_ANIMATION_REPLAY_DISABLED;
        engine::Ref<engine::Animator> m_randomAnimationTarget;

        void SetTarget(engine::Animator* target);
        void Update(float deltaTime);
    };

    // Scene values.
    engine::Ref<MainCharacterList> i_objMainCharacterList;
    engine::Ref<PanelManager_Select> i_objCostumeList;
    engine::Ref<GameObject> i_objCostumeItem;
    engine::Ref<engine::Text> i_txtTitle;
    engine::Ref<engine::Text> i_txtCharacterName;
    engine::Ref<engine::Text> i_txtCostumeName;
    engine::Ref<engine::Text> i_txtSelect;
    engine::Ref<engine::Text> i_txtCostumePrice;
    engine::Ref<engine::Text> i_txtDescriptionLock;
    engine::Ref<engine::Image> i_imgCostumePaymentIcon;
    engine::Ref<engine::Image> i_imgLockPaymentIcon;
    engine::Ref<engine::Button> i_btnSelect;
    engine::Ref<engine::Button> i_btnBuy;
    engine::Ref<engine::Button> i_btnBuyLock;
    // One toggle per costume position; gathered from i_trfSkinHolder's children at the first opening when unset.
    std::vector<engine::Ref<engine::Toggle>> i_skinToggles;
    engine::Ref<engine::Transform> i_trfSkinHolder;
    // Each costume toggle's picture (optional): the costume's portrait of the shown character.
    std::vector<engine::Ref<engine::Image>> i_imgSkinPortraits;

    int32_t m_nCurrentDisplayCharacterID = 0;
    int32_t m_nCurrentDisplayCostumeIndex = 0;
    int32_t m_oldCostumeID = -1;
    CharacterRandomAnimator m_randomAnimator;
    std::vector<CostumeData> m_listCurrentCostumeData;
    std::map<int32_t, engine::Ref<GameObject>> m_listCurrentCharacterModels;
    std::map<const GameObject*, engine::Ref<CenterSelectItem>> m_listCurrentCharacterModelContainers;

    TabSelectCharacter() = default;
    TabSelectCharacter(const TabSelectCharacter&) = delete;

    void Close() override;

    // A character's toggle changed (its own object): the chosen one's costumes come up.
    void OnChange_Character(GameObject* toggleObject);
    // A costume toggle came on: that costume with its first idle and the button sound.
    void OnChange_DisplayCostume(int32_t index);
    // The select, buy and locked-buy buttons.
    void OnClick_Select();

    void OnObtainCostume(int32_t characterId, int32_t costumeId, bool reAdd);
    void OnLoseCostume(int32_t characterId, int32_t costumeId);
    void OnCharacterModelAcquired(const void* requester, GameObject* model);
    void OnCharacterModelReleased(const void* requester, GameObject* model);

    // The costumes of character c in the carousel, each with its model.
    void ChangeCostumeList(int32_t c);
    // Shows the costume at position i (an index outside the list is ignored), playing `animation` when given.
    void ChangeDisplayCostume(int32_t i, std::string_view animation = {});
    void InitCharacterModel(GameObject* model, CenterSelectItem* item);

    bool HoldsModel(const GameObject* model) const;

protected:
    void Awake() override;
    void OnOpen() override;

private:
    void Init();
    void ReleaseModels();
    void SelectAfterPurchase(int32_t characterId, int32_t costumeId);
    void ShowSkinToggle(int32_t position);
    engine::Routine RunIdleAnimator();

    std::vector<engine::Connection> m_modelListeners;
};

} // namespace zib
