/*
 * Turns an obtain event into a full-screen reveal. The event handler stores the ids, then
 * OpenCostume or OpenWing calls BeginReveal to clear the stage, acquires a UI model from
 * ResourceManager and places it with Hold. Close runs the way back: models returned, screen
 * popped, screen hidden. m_bActivateTouch gates Close, and the HoldTouch routine opens that gate.
 */
#include "ui/popup/CurtainCall.hpp"

#include "data/content/CostumeDataManager.hpp"
#include "data/content/CostumeNameManager.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "data/item/CharacterInventory.hpp"
#include "data/item/VehicleInventory.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/resources/ResourceManager.hpp"

namespace zib {

namespace {

// Puts the model under the stage node (drawn there when the node is a model holder), keeping its local values.
void Hold(GameObject* stage, GameObject* model)
{
    // Hold and Unhold both test for the holder, so the component must not be added or removed
    // while a model is on the stage.
    if (auto* holder = stage->GetComponent<engine::UiModelHolder>()) {
        holder->SetModel(model);
        return;
    }
    model->transform()->SetParent(stage->transform(), false);
    model->SetActive(true);
}

void Unhold(const engine::Ref<GameObject>& stage)
{
    if (auto* holder = stage ? stage->GetComponent<engine::UiModelHolder>() : nullptr)
        holder->ReleaseModel();
}

} // namespace

void CurtainCall::RegisterEvent()
{
    // The lambdas capture this as a raw pointer, so the connections must not outlive the object;
    // DetachEvent drops them.
    m_costumeConnection = CharacterInventory::Event_OnObtainCostume.Subscribe(
        [this](int32_t c, int32_t k, bool readd) { OnObtainCostume(c, k, readd); });
    m_wingConnection = VehicleInventory::Event_OnObtainWing.Subscribe(
        [this](int32_t wing, bool readd) { OnObtainWing(wing, readd); });
}

void CurtainCall::DetachEvent()
{
    m_costumeConnection = {};
    m_wingConnection = {};
}

void CurtainCall::OnDestroy()
{
    // The scene is going (a restart): a model under the stage goes with it and the model manager is cleared
    // too, so there is nothing to hand back.
    DetachEvent();
    m_objCharacterModel = nullptr;
    m_objWingModel = nullptr;
}

void CurtainCall::OnObtainCostume(int32_t nCharacterID, int32_t nCostumeID, bool bReadd)
{
    if (bReadd)
        return;
    m_nCharacterID = nCharacterID;
    m_nCostumeID = nCostumeID;
    OpenCostume();
}

void CurtainCall::OnObtainWing(int32_t nWingID, bool bReadd)
{
    if (bReadd)
        return;
    m_nWingID = nWingID;
    OpenWing();
}

void CurtainCall::BeginReveal()
{
    // Comes first because the Open methods overwrite the model references; a model still held
    // would otherwise never be handed back.
    ReleaseModels();
    // Read before Show, so it tells whether the screen was already up. A second reveal then adds
    // no second stack entry, matching the single PopSelf in Close.
    const bool wasOpen = m_bOpened;
    Show();
    if (!wasOpen)
        PushSelf();
    m_bActivateTouch = false;
    // A timer left from an earlier reveal would end the new hold early: with reveals 0.6 seconds
    // apart, the second could be closed after 0.4 seconds.
    StopRoutine("HoldTouch");
    StartRoutine(HoldTouch(), "HoldTouch");
}

void CurtainCall::OpenCostume()
{
    BeginReveal();
    if (i_txtUnlock) {
        // OpenWing switches this text off, so a costume shown after a wing has to switch it on
        // again.
        i_txtUnlock->gameObject()->SetActive(true);
        i_txtUnlock->SetText(LocalizationManager::Instance().GetText("UI", "CURTAINCALL_UNLOCK_COSTUME"));
    }
    if (i_txtName) {
        const std::string* name =
            CostumeNameManager::Instance().GetNameByID(CostumeDataManager::CostumeIDString(m_nCharacterID, m_nCostumeID));
        // An unknown name clears the text, so the name of the previous reveal does not stay.
        i_txtName->SetText(name ? *name : std::string());
    }
    GameObject* model = ResourceManager::Instance().AcquireUICharacterModel(this, m_nCharacterID, m_nCostumeID);
    m_objCharacterModel = model;
    if (model && i_objCostume) {
        if (auto* body = model->GetComponent<engine::Rigidbody>())
            body->SetUseGravity(false);
        Hold(i_objCostume.get(), model);
    }
    if (model)
        if (auto* animator = model->GetComponentInChildren<engine::Animator>(true))
            animator->Play("idle0");
}

void CurtainCall::OpenWing()
{
    BeginReveal();
    if (i_txtName) {
        const auto wing = VehicleDataManager::Instance().GetVehicleData(m_nWingID);
        i_txtName->SetText(wing ? wing->DisplayString : std::string());
    }
    if (i_txtUnlock)
        i_txtUnlock->gameObject()->SetActive(false);
    GameObject* model = ResourceManager::Instance().AcquireUIVehicleModel(this, m_nWingID, 0);
    m_objWingModel = model;
    if (model && i_objWing) {
        Hold(i_objWing.get(), model);
        // Hold keeps the model's local values, so its rotation is reset after it is placed.
        model->transform()->SetLocalEulerAngles(engine::Vector3::zero());
    }
}

engine::Routine CurtainCall::HoldTouch()
{
    co_await engine::Seconds(kTouchHoldSeconds);
    m_bActivateTouch = true;
}

void CurtainCall::ReleaseModels()
{
    if (!m_objCharacterModel && !m_objWingModel)
        return;
    // The stages let go before the models return to ResourceManager, so no holder is left with a
    // model that was given back.
    Unhold(i_objCostume);
    Unhold(i_objWing);
    ResourceManager& resources = ResourceManager::Instance();
    if (GameObject* model = m_objCharacterModel.get())
        resources.ReleaseCharacterModel(this, model);
    if (GameObject* model = m_objWingModel.get())
        resources.ReleaseVehicleModel(this, model);
    m_objCharacterModel = nullptr;
    m_objWingModel = nullptr;
}

void CurtainCall::Close()
{
    // Closed once: a tap and the back key in one frame must not pop a second screen off the stack.
    if (!m_bOpened || !m_bActivateTouch)
        return;
    ReleaseModels();
    PopSelf();
    Hide();
}

void CurtainCall::Update()
{
    // The pointer is polled here, with no button involved; a press during the hold reaches Close
    // and is turned down there.
    if (m_bOpened && engine::EventSystem::PrimaryPointerPressedThisFrame())
        Close();
}

} // namespace zib
