#include "ui/lobby/LobbyCharacter.hpp"

#include <utility>

#include "data/progress/MyInfo.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "run/resources/ResourceManager.hpp"

namespace zib {

namespace {

constexpr const char* kCatIdle = "idle0";
constexpr const char* kToyIdle = "ToyIdle";
// Turned to the player, a little toward each other.
constexpr float kCatYaw = 200.0f;
constexpr float kToyYaw = 160.0f;

} // namespace

void LobbyCharacter::OnEnable()
{
    // At the end of the frame: a screen closing over the panel gives its models back after the panel is shown
    // again (the tab screen pops first, then closes its pages).
    StartRoutine(TakeModelsAtEndOfFrame(), "TakeModels");
}

engine::Routine LobbyCharacter::TakeModelsAtEndOfFrame()
{
    co_await engine::EndOfFrame();
    TakeModels();
}

void LobbyCharacter::Place(const engine::Ref<engine::UiModelHolder>& holder, GameObject* model, float yaw,
                           const char* idle)
{
    if (!holder || !model)
        return;
    holder->SetModel(model);
    engine::Transform* t = model->transform();
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::AngleAxis(yaw, engine::Vector3::up()));
    t->SetLocalScale(engine::Vector3::one());
    model->SetActive(true);
    if (auto* animator = model->GetComponentInChildren<engine::Animator>(true))
        animator->Play(idle);
}

void LobbyCharacter::TakeModels()
{
    GiveModelsBack();
    ResourceManager& resources = ResourceManager::Instance();
    const MyInfo& info = MyInfo::Instance();
    // The run shares these models: it lets go of its runner and companion first.
    resources.DispatchUIStartUsingCharacterModelsEvent();
    m_holding = true;
    m_cat = resources.AcquireUICharacterModel(this, info.CurrentCharacterID(), info.CurrentCostumeID());
    Place(i_holderCat, m_cat.get(), kCatYaw, kCatIdle);
    m_toy = resources.AcquireGameToyModel(this, info.CurrentToyCharacterID(), info.CurrentToyCostumeID());
    Place(i_holderToy, m_toy.get(), kToyYaw, kToyIdle);
}

void LobbyCharacter::GiveModelsBack()
{
    GameObject* cat = m_cat.get();
    GameObject* toy = m_toy.get();
    m_cat = nullptr;
    m_toy = nullptr;
    const bool holding = std::exchange(m_holding, false);
    // The restart drops the manager (and the models) before the scene goes; a scene that goes takes nothing out.
    if (!holding || !ResourceManager::HasInstance() || gameObject()->isBeingDestroyed())
        return;
    ResourceManager& resources = ResourceManager::Instance();
    // Only what still stands here: a model another screen has moved on is that screen's now.
    if (cat && i_holderCat && i_holderCat->model() == cat) {
        i_holderCat->ReleaseModel();
        resources.ReleaseCharacterModel(this, cat);
    }
    if (toy && i_holderToy && i_holderToy->model() == toy) {
        i_holderToy->ReleaseModel();
        resources.ReleaseToyModel(this, toy);
    }
    resources.DispatchUIEndUsingCharacterModelsEvent();
}

} // namespace zib
