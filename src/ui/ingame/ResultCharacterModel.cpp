/*
 * Borrows one shared model while shown and returns it on close; m_characterModel is the state both
 * methods test, so repeated calls neither borrow nor return twice.
 */
#include "ui/ingame/ResultCharacterModel.hpp"

#include "data/progress/MyInfo.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "run/resources/ResourceManager.hpp"

namespace zib {

void ResultCharacterModel::OnShowTweenComplete()
{
    // Shown twice without closing in between: keep the model it holds.
    if (m_characterModel)
        return;
    ResourceManager& resources = ResourceManager::Instance();
    // Sent before the acquire, so that the models are given up by the time one is requested.
    resources.DispatchUIStartUsingCharacterModelsEvent();
    const MyInfo& info = MyInfo::Instance();
    GameObject* model = resources.AcquireUICharacterModel(this, info.CurrentCharacterID(), info.CurrentCostumeID());
    if (!model)
        return;
    m_characterModel = model;
    // With no holder component the model hangs under this object, keeping its local placement.
    if (auto* holder = gameObject()->GetComponent<engine::UiModelHolder>())
        holder->SetModel(model);
    else
        model->transform()->SetParent(transform(), false);
    model->SetActive(true);
    if (auto* animator = model->GetComponentInChildren<engine::Animator>(true))
        animator->Play("idle6");
}

void ResultCharacterModel::OnPreClose()
{
    GameObject* model = m_characterModel.get();
    if (!model)
        return;
    // Cleared first, so another call returns early; the holder then lets go before the model goes
    // back to the shared set.
    m_characterModel = nullptr;
    if (auto* holder = gameObject()->GetComponent<engine::UiModelHolder>())
        holder->ReleaseModel();
    ResourceManager& resources = ResourceManager::Instance();
    resources.ReleaseCharacterModel(this, model);
    resources.DispatchUIEndUsingCharacterModelsEvent();
}

} // namespace zib
