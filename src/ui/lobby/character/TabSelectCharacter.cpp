/*
 * Keeps the shown character, its costumes and their borrowed models in step with what the player
 * wears, owns and taps. Choosing a character leads to ChangeCostumeList, which returns the old
 * models, fills the panel with an item per costume and ends in ChangeDisplayCostume, the step that
 * draws one position: names, buttons, price and animation. Selecting, buying and obtaining a
 * costume come back to that same step. When the reveal popup borrows a held model, one event
 * handler pauses the tab and another puts the model back; Close returns all models.
 */
#include "ui/lobby/character/TabSelectCharacter.hpp"

#include <string>

#include "data/content/CharacterNameManager.hpp"
#include "data/content/CostumeDataManager.hpp"
#include "data/content/CostumeNameManager.hpp"
#include "data/item/CharacterInventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/store/ProductDataManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "run/resources/ResourceManager.hpp"
#include "run/sound/SoundManager.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"
#include "ui/lobby/character/CenterSelectItem.hpp"
#include "ui/lobby/character/MainCharacterItem.hpp"
#include "ui/lobby/character/MainCharacterList.hpp"
#include "ui/lobby/character/PanelManager_Select.hpp"
#include "ui/lobby/character/PurchaseFeedback.hpp"
#include "ui/lobby/character/RevealHandOver.hpp"

namespace zib {

namespace {

constexpr const char* kIdle = "idle0";

void Show(const engine::Ref<engine::Button>& button, bool shown)
{
    if (button)
        button->gameObject()->SetActive(shown);
}

} // namespace

// --- the idle animator ---

void TabSelectCharacter::CharacterRandomAnimator::SetTarget(engine::Animator* target)
{
    // A new target starts a full countdown, so the idle replays are timed from the moment a
    // costume is shown.
    m_randomAnimationTarget = target;
    m_randomAnimationTimeLeft = target ? DURATION_RANDOM_ANIMATION_REPLAY : DURATION_RANDOM_ANIMATION_REPLAY_DISABLED;
}

void TabSelectCharacter::CharacterRandomAnimator::Update(float deltaTime)
{
    // While paused the time left stays as it is, and the countdown goes on from there once
    // m_isPlaying is set again.
    if (!m_randomAnimationTarget || !m_isPlaying || !(m_randomAnimationTimeLeft > 0.0f))
        return;
    m_randomAnimationTimeLeft -= deltaTime;
    if (m_randomAnimationTimeLeft < 0.0f) {
        m_randomAnimationTarget->Play(kIdle);
        m_randomAnimationTimeLeft = DURATION_RANDOM_ANIMATION_REPLAY;
    }
}

// --- the tab ---

void TabSelectCharacter::Awake()
{
    LobbyWidget::SetText(i_txtTitle, LobbyWidget::Phrase("MORVI_TITLE"));
    Listen(CharacterInventory::Event_OnObtainCostume,
           [this](int32_t c, int32_t k, bool reAdd) { OnObtainCostume(c, k, reAdd); });
    Listen(CharacterInventory::Event_OnLoseCostume, [this](int32_t c, int32_t k) { OnLoseCostume(c, k); });
}

void TabSelectCharacter::OnOpen()
{
    ResourceManager& resources = ResourceManager::Instance();
    // Announced before the first model is acquired; Close sends the matching end event after the
    // last one is released.
    resources.DispatchUIStartUsingCharacterModelsEvent();
    // Handles from an earlier opening are dropped first, so the list holds a single pair of
    // subscriptions.
    m_modelListeners.clear();
    m_modelListeners.push_back(resources.OnCharacterModelAcquired.Subscribe(
        [this](const void* requester, GameObject* model) { OnCharacterModelAcquired(requester, model); }));
    m_modelListeners.push_back(resources.OnCharacterModelReleased.Subscribe(
        [this](const void* requester, GameObject* model) { OnCharacterModelReleased(requester, model); }));
    // Reset before the costumes are shown: showing one makes its model the idle animator's target, which
    // must outlive the opening for the replays to run.
    m_randomAnimator.SetTarget(nullptr);
    m_randomAnimator.m_isPlaying = true;
    const MyInfo& info = MyInfo::Instance();
    if (!m_bInit) {
        Init();
        m_bInit = true;
    } else {
        m_nCurrentDisplayCharacterID = info.CurrentCharacterID();
        if (i_objMainCharacterList)
            i_objMainCharacterList->SelectCharacterForce(m_nCurrentDisplayCharacterID);
        // Called outright rather than left to the toggle's notice: Close gave the models back, so
        // the list has to be rebuilt even when the character is the same as before.
        ChangeCostumeList(m_nCurrentDisplayCharacterID);
    }
    // A second routine beside the first would run the countdown at double speed.
    StopRoutine("Idle");
    StartRoutine(RunIdleAnimator(), "Idle");
}

engine::Routine TabSelectCharacter::RunIdleAnimator()
{
    while (true) {
        m_randomAnimator.Update(engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
}

void TabSelectCharacter::Init()
{
    const MyInfo& info = MyInfo::Instance();
    m_nCurrentDisplayCharacterID = info.CurrentCharacterID();
    m_nCurrentDisplayCostumeIndex = info.CurrentCostumeID();
    // Toggles listed in the scene win; otherwise the holder's children are taken in order, and a
    // toggle's place in the list is the costume position it stands for.
    if (i_skinToggles.empty() && i_trfSkinHolder)
        for (const auto& child : i_trfSkinHolder->gameObject()->children())
            if (auto* toggle = child->GetComponent<engine::Toggle>())
                i_skinToggles.push_back(toggle);
    if (i_objMainCharacterList)
        i_objMainCharacterList->Init();
    ChangeCostumeList(m_nCurrentDisplayCharacterID);
}

void TabSelectCharacter::ReleaseModels()
{
    // Both maps are emptied before the first model goes back, so anything a release sets off in
    // this tab finds HoldsModel false. Without a resource manager the references are simply
    // dropped.
    const auto held = std::exchange(m_listCurrentCharacterModels, {});
    m_listCurrentCharacterModelContainers.clear();
    if (!ResourceManager::HasInstance())
        return;
    ResourceManager& resources = ResourceManager::Instance();
    for (const auto& [costume, model] : held)
        if (model)
            resources.ReleaseCharacterModel(this, model.get());
}

// Rebuilds everything that depends on the character. The steps must keep their order: models leave
// before the items they stand in are destroyed, and the display step comes last because it reads
// the rows, items and models gathered here.
void TabSelectCharacter::ChangeCostumeList(int32_t c)
{
    // No costume of the new list has been shown yet, so the first display has no previous model to
    // send back to idle.
    m_oldCostumeID = -1;
    ReleaseModels();
    if (i_objCostumeList)
        i_objCostumeList->RemoveAll();
    m_nCurrentDisplayCharacterID = c;
    m_listCurrentCostumeData = CostumeDataManager::Instance().GetCostumeDataByCharacterID(c);
    // Position 0 is what a character other than the player's own opens on; the loop below replaces
    // it only for the worn costume.
    m_nCurrentDisplayCostumeIndex = 0;
    const MyInfo& info = MyInfo::Instance();
    ResourceManager& resources = ResourceManager::Instance();
    for (size_t p = 0; p < m_listCurrentCostumeData.size(); ++p) {
        const CostumeData& row = m_listCurrentCostumeData[p];
        if (!i_objCostumeItem || !i_objCostumeList)
            break;
        GameObject* copy = engine::Instantiate(i_objCostumeItem.get());
        copy->SetName("Costume" + std::to_string(row.CostumeID));
        // The item is added even when no model can be acquired, so that child p of the panel stays
        // row p of the costume list, as SelectItemForce needs.
        i_objCostumeList->AddItem(copy);
        auto* item = copy->GetComponent<CenterSelectItem>();
        if (GameObject* model = resources.AcquireUICharacterModel(this, c, row.CostumeID); model && item) {
            m_listCurrentCharacterModels[row.CostumeID] = model;
            m_listCurrentCharacterModelContainers[model] = item;
            InitCharacterModel(model, item);
        }
        // The position is stored, not the id: with rows of ids 0, 2 and 5 and costume 5 worn, p is
        // 2.
        if (c == info.CurrentCharacterID() && row.CostumeID == info.CurrentCostumeID())
            m_nCurrentDisplayCostumeIndex = static_cast<int32_t>(p);
    }
    // A character with fewer costumes than toggles: the extra toggles would name costumes it does not have.
    for (size_t i = 0; i < i_skinToggles.size(); ++i) {
        if (i_skinToggles[i])
            i_skinToggles[i]->gameObject()->SetActive(i < m_listCurrentCostumeData.size());
        // The portraits are a separate scene list that may be shorter than the toggles, hence its
        // own bounds check. With five toggles and three costumes, the toggles at 0 to 2 stay and
        // those at 3 and 4 are hidden.
        if (i < i_imgSkinPortraits.size() && i_imgSkinPortraits[i] && i < m_listCurrentCostumeData.size()) {
            i_imgSkinPortraits[i]->SetSprite(engine::Sprite::Load(
                "Sprite/CharacterPortrait/" + CostumeDataManager::CostumeIDString(c, m_listCurrentCostumeData[i].CostumeID)));
            i_imgSkinPortraits[i]->SetColor(engine::Color::white());
        }
    }
    ShowSkinToggle(m_nCurrentDisplayCostumeIndex);
    // Needed even for position 0: placing the models left the last one's holder as the drag
    // target, and this points it at the shown model.
    ChangeDisplayCostume(m_nCurrentDisplayCostumeIndex, kIdle);
}

void TabSelectCharacter::ShowSkinToggle(int32_t position)
{
    // Set without notice, so bringing the toggle in line does not count as the player's choice.
    if (position >= 0 && static_cast<size_t>(position) < i_skinToggles.size() && i_skinToggles[static_cast<size_t>(position)])
        i_skinToggles[static_cast<size_t>(position)]->SetIsOnWithoutNotify(true);
}

// Stands a model in an item's slot, ready to be shown and turned. It serves the costume list, the
// reveal popup's item and the return from it, so it has to put right whatever the previous place
// left on the model.
void TabSelectCharacter::InitCharacterModel(GameObject* model, CenterSelectItem* item)
{
    if (!model || !item)
        return;
    // With gravity on, the body would fall out of its slot.
    if (auto* body = model->GetComponent<engine::Rigidbody>())
        body->SetUseGravity(false);
    if (!item->ModelSlot())
        return;
    item->PlaceModel(model);
    // A world angle, so it is set before the holder is turned: the holder's turn carries the model
    // along, and setting this afterwards would cancel it.
    model->transform()->SetEulerAngles({0.0f, -180.0f, 0.0f});
    model->transform()->SetLocalPosition(engine::Vector3::zero());
    // The drag target is the model's grandparent, which is known only once PlaceModel has put the
    // model in the slot.
    if (i_objCostumeList && model->transform()->parent())
        if (engine::Transform* holder = model->transform()->parent()->parent())
            i_objCostumeList->SetDisplayModelTransform(holder, {0.0f, m_nDefaultAngle, 0.0f});
    if (auto* animator = model->GetComponentInChildren<engine::Animator>(true))
        animator->Play(kIdle);
}

// Draws the costume at position i of the current list and is called again whenever ownership or
// the worn costume changes. A position outside the list, which includes any position of an empty
// one, leaves the display as it was.
void TabSelectCharacter::ChangeDisplayCostume(int32_t i, std::string_view animation)
{
    if (i < 0 || static_cast<size_t>(i) >= m_listCurrentCostumeData.size())
        return;
    // Cleared first, so a costume without a model does not leave the timer replaying the one shown
    // before.
    m_randomAnimator.SetTarget(nullptr);
    m_nCurrentDisplayCostumeIndex = i;
    const int32_t c = m_nCurrentDisplayCharacterID;
    const CostumeData& row = m_listCurrentCostumeData[static_cast<size_t>(i)];

    const std::string* characterName = CharacterNameManager::Instance().GetCharacterName(c);
    // A missing name gives an empty text, so the previous character's name does not stay on
    // screen.
    LobbyWidget::SetText(i_txtCharacterName, characterName ? *characterName : std::string());
    const std::string* costumeName = CostumeNameManager::Instance().GetNameByID(CostumeDataManager::CostumeIDString(c, i));
    LobbyWidget::SetText(i_txtCostumeName, costumeName ? *costumeName : std::string());

    if (i_objCostumeList) {
        // Acts on the previous costume's holder, which is still the drag target here: it stops the
        // coasting and turns that holder back before the new one takes over.
        i_objCostumeList->ResetRotationDisplay();
        i_objCostumeList->SelectItemForce(i);
    }

    const CharacterInventory& owned = CharacterInventory::Instance();
    const MyInfo& info = MyInfo::Instance();
    const bool has = owned.HasCostume(c, row.CostumeID);
    // The base costume comes first: without costume 0, position 0 still offers the buy button,
    // while position 2 shows the locked one. Owning costume 0 opens them all.
    const bool buyable = owned.HasCostume(c, 0) || i == 0;
    if (has) {
        const bool current = info.CurrentCharacterID() == c && info.CurrentCostumeID() == row.CostumeID;
        Show(i_btnSelect, true);
        // The worn costume keeps its select button, greyed and labelled as selected.
        if (i_btnSelect)
            i_btnSelect->SetInteractable(!current);
        LobbyWidget::SetText(i_txtSelect, LobbyWidget::Phrase(current ? "COSTUME_SELECT_SELECTED" : "COSTUME_SELECT_SELECT"));
        Show(i_btnBuy, false);
        Show(i_btnBuyLock, false);
    } else {
        Show(i_btnSelect, false);
        Show(i_btnBuy, buyable);
        Show(i_btnBuyLock, !buyable);
        // Both are enabled again because OnClick_Select may have greyed one of them on an earlier
        // costume.
        if (i_btnBuy)
            i_btnBuy->SetInteractable(true);
        if (i_btnBuyLock)
            i_btnBuyLock->SetInteractable(true);
        const engine::Sprite icon = ResourceManager::Instance().GetIcon(row.PaymentType);
        // Both icons get the sprite; which of them is seen follows the same buyable test as the
        // buttons.
        for (const engine::Ref<engine::Image>* image : {&i_imgCostumePaymentIcon, &i_imgLockPaymentIcon})
            if (*image)
                (*image)->SetSprite(icon);
        if (i_imgCostumePaymentIcon)
            i_imgCostumePaymentIcon->gameObject()->SetActive(buyable);
        if (i_imgLockPaymentIcon)
            i_imgLockPaymentIcon->gameObject()->SetActive(!buyable);
    }
    LobbyWidget::SetText(i_txtCostumePrice, std::to_string(row.Price));
    LobbyWidget::SetText(i_txtDescriptionLock, std::to_string(row.Price));

    if (auto it = m_listCurrentCharacterModels.find(row.CostumeID); it != m_listCurrentCharacterModels.end() && it->second) {
        GameObject* model = it->second.get();
        if (auto* animator = model->GetComponentInChildren<engine::Animator>(true)) {
            m_randomAnimator.SetTarget(animator);
            // An empty name lets the running animation go on, while the replay timer has still
            // been restarted.
            if (!animation.empty())
                animator->Play(animation);
        }
        if (i_objCostumeList && model->transform()->parent())
            if (engine::Transform* holder = model->transform()->parent()->parent())
                i_objCostumeList->SetDisplayModelTransform(holder, {0.0f, m_nDefaultAngle, 0.0f});
    }
    if (m_oldCostumeID >= 0 && m_oldCostumeID != i) {
        if (auto it = m_listCurrentCharacterModels.find(m_oldCostumeID); it != m_listCurrentCharacterModels.end() && it->second)
            if (auto* animator = it->second->GetComponentInChildren<engine::Animator>(true))
                animator->Play(kIdle);
    }
    m_oldCostumeID = i;
}

void TabSelectCharacter::OnChange_Character(GameObject* toggleObject)
{
    if (!toggleObject)
        return;
    auto* item = toggleObject->GetComponentInParent<MainCharacterItem>(true);
    if (!item)
        return;
    // Done for a toggle going off as well, since that is how the old character's portrait gets dim
    // again.
    item->SetStateItem();
    // A group turns the old toggle off before the new one on: only the one coming on changes the costumes.
    if (!item->i_objToggle || !item->i_objToggle->isOn() || !item->m_objCharacterData)
        return;
    ChangeCostumeList(item->m_objCharacterData->CharacterID);
}

void TabSelectCharacter::OnChange_DisplayCostume(int32_t index)
{
    // Checked here too, so that a position without a costume makes no button sound.
    if (index < 0 || static_cast<size_t>(index) >= m_listCurrentCostumeData.size())
        return;
    ChangeDisplayCostume(index, kIdle);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(SoundManager::EFFECT::Button);
}

// One handler for wearing and buying: an owned costume is put on, a missing one goes to the store.
// It acts on the displayed position, so the display has to be current when it is called.
void TabSelectCharacter::OnClick_Select()
{
    const int32_t i = m_nCurrentDisplayCostumeIndex;
    if (i < 0 || static_cast<size_t>(i) >= m_listCurrentCostumeData.size())
        return;
    // A copy, because the row is still read after the purchase, when listeners may already have
    // refilled the list.
    const CostumeData row = m_listCurrentCostumeData[static_cast<size_t>(i)];
    const int32_t c = m_nCurrentDisplayCharacterID;
    const int32_t k = row.CostumeID;
    if (CharacterInventory::Instance().HasCostume(c, k)) {
        MyInfo::Instance().ChangeCharacter(c, k);
        // Drawn again so that the select button turns to its greyed, selected state.
        ChangeDisplayCostume(i, kIdle);
        return;
    }
    if (row.PaymentType == static_cast<int32_t>(ITEM_PREDEFINED_ID::T_LOGIN_FACEBOOK)) {
        // Not sold for a currency: the buy button the player pressed (the one shown) greys, nothing is bought.
        for (const engine::Ref<engine::Button>* button : {&i_btnBuy, &i_btnBuyLock})
            if (*button && (*button)->gameObject()->activeSelf())
                (*button)->SetInteractable(false);
        return;
    }
    const BUY_RESULT_TYPE result = ProductDataManager::Instance().BuyCostume(c, k);
    if (result != BUY_RESULT_TYPE::SUCCESS) {
        PurchaseFeedback::ShowFailure(result, row.Price);
        return;
    }
    SelectAfterPurchase(c, k);
    MyInfo& info = MyInfo::Instance();
    // The first-time event and its flag are chosen together: k 0 logs Buy_Cat once, while any
    // other k logs Buy_Cat_Skin once under a flag of its own.
    PurchaseFeedback::ReportPurchase(row.PrefabGameModelFile, k == 0 ? "Buy_Cat" : "Buy_Cat_Skin",
                                     k == 0 ? info.m_ppnFirbase_BuyCatFirst : info.m_ppnFirbase_BuyCatSkinFirst);
}

void TabSelectCharacter::SelectAfterPurchase(int32_t characterId, int32_t costumeId)
{
    // The change comes before the redraw, because ChangeDisplayCostume reads the worn costume from
    // MyInfo to label the button.
    MyInfo::Instance().ChangeCharacter(characterId, costumeId);
    ChangeDisplayCostume(m_nCurrentDisplayCostumeIndex);
}

void TabSelectCharacter::OnObtainCostume(int32_t characterId, int32_t costumeId, bool)
{
    // The list is empty until the tab has been filled once, and a costume of another character
    // changes nothing on display.
    if (m_listCurrentCostumeData.empty() || characterId != m_nCurrentDisplayCharacterID)
        return;
    const int32_t i = m_nCurrentDisplayCostumeIndex;
    // Only the costume on display is put on; any other one obtained leaves the worn costume alone.
    if (i < 0 || static_cast<size_t>(i) >= m_listCurrentCostumeData.size() ||
        m_listCurrentCostumeData[static_cast<size_t>(i)].CostumeID != costumeId)
        return;
    SelectAfterPurchase(characterId, costumeId);
}

void TabSelectCharacter::OnLoseCostume(int32_t characterId, int32_t costumeId)
{
    // A closed tab has given its models back, and OnOpen rebuilds the display anyway.
    if (!m_bOpen || characterId != m_nCurrentDisplayCharacterID)
        return;
    const int32_t i = m_nCurrentDisplayCostumeIndex;
    if (i >= 0 && static_cast<size_t>(i) < m_listCurrentCostumeData.size() &&
        m_listCurrentCostumeData[static_cast<size_t>(i)].CostumeID == costumeId)
        OnChange_DisplayCostume(costumeId);
}

bool TabSelectCharacter::HoldsModel(const GameObject* model) const
{
    // Asks the map from model to item, which ReleaseModels empties, so a model already given back
    // no longer counts.
    return model && m_listCurrentCharacterModelContainers.count(model) > 0;
}

void TabSelectCharacter::OnCharacterModelAcquired(const void* requester, GameObject* model)
{
    // The tab's own acquisitions are ruled out here, as are models the popup takes that this tab
    // does not hold.
    if (!RevealHandOver::IsRevealPopup(requester) || !HoldsModel(model))
        return;
    // Paused, not cleared: the target and the time left survive until the model returns.
    m_randomAnimator.m_isPlaying = false;
    if (i_objCostumeList) {
        i_objCostumeList->gameObject()->SetActive(false);
        i_objCostumeList->ResetRotationDisplay();
    }
    // The reveal has just taken it into its own item: place it there as the carousel would.
    engine::Transform* parent = model->transform()->parent();
    // The item is looked for three levels above the model; if the chain is shorter or carries no
    // item, the model stays where the popup put it.
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    engine::Transform* great = grand ? grand->parent() : nullptr;
    if (great)
        if (auto* item = great->gameObject()->GetComponent<CenterSelectItem>())
            InitCharacterModel(model, item);
}

void TabSelectCharacter::OnCharacterModelReleased(const void* requester, GameObject* model)
{
    if (!RevealHandOver::IsRevealPopup(requester) || !HoldsModel(model))
        return;
    if (i_objCostumeList)
        i_objCostumeList->gameObject()->SetActive(true);
    // The map still knows the model's own item, so it goes back there, and InitCharacterModel
    // makes its holder the drag target again.
    if (auto it = m_listCurrentCharacterModelContainers.find(model); it != m_listCurrentCharacterModelContainers.end())
        InitCharacterModel(model, it->second.get());
    m_randomAnimator.m_isPlaying = true;
}

void TabSelectCharacter::Close()
{
    const MyInfo& info = MyInfo::Instance();
    // Back to the player's own choice; before the first opening there is no list to set.
    if (m_bInit) {
        m_nCurrentDisplayCharacterID = info.CurrentCharacterID();
        // Switching the toggle can run OnChange_Character, which acquires models, so this has to
        // stay ahead of ReleaseModels or they would be kept after closing.
        if (i_objMainCharacterList)
            i_objMainCharacterList->SelectCharacterForce(m_nCurrentDisplayCharacterID);
        m_nCurrentDisplayCostumeIndex = info.CurrentCostumeID();
        ShowSkinToggle(m_nCurrentDisplayCostumeIndex);
    }
    // Dropped before the models are released, so the tab does not handle its own releases.
    m_modelListeners.clear();
    StopAllRoutines();
    // The timer lets go of its animator before the model that carries it is given back.
    m_randomAnimator.SetTarget(nullptr);
    m_randomAnimator.m_isPlaying = false;
    ReleaseModels();
    if (ResourceManager::HasInstance())
        ResourceManager::Instance().DispatchUIEndUsingCharacterModelsEvent();
    TabWindow::Close();
}

} // namespace zib
