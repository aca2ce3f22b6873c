#pragma once

#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Text;
}

namespace zib {

// The curtain call: a newly obtained costume or wing on its 3D model under a spotlight. For its first second
// it cannot be closed (a tap meant for the buy button must not close it at once); after that any tap or the
// back key closes it and hands the model back. Restored costumes and wings (a cloud load, the start-up) open
// nothing.
class CurtainCall final : public UIScreen, public PopupManager::IHeldPopup {
public:
    static constexpr float kTouchHoldSeconds = 1.0f;

    // Scene values.
    engine::Ref<engine::Text> i_txtUnlock;
    engine::Ref<engine::Text> i_txtName;
    engine::Ref<GameObject> i_objCostume;
    engine::Ref<GameObject> i_objWing;

    bool m_bActivateTouch = false;
    int32_t m_nCharacterID = 0;
    int32_t m_nCostumeID = 0;
    int32_t m_nWingID = 0;
    engine::Ref<GameObject> m_objCharacterModel;
    engine::Ref<GameObject> m_objWingModel;

    CurtainCall() = default;
    CurtainCall(const CurtainCall&) = delete;

    // PopupManager's holder life: the obtain events are followed while it lives.
    void OnHolderCreated() override { RegisterEvent(); }
    void OnHolderDestroyed() override { DetachEvent(); }
    void RegisterEvent();
    void DetachEvent();

    void OnObtainCostume(int32_t nCharacterID, int32_t nCostumeID, bool bReadd);
    void OnObtainWing(int32_t nWingID, bool bReadd);
    void OpenCostume();
    void OpenWing();

    // Closes and hands the models back, unless touch is still held off or the popup is not open.
    void Close() override;
    void EnableTouch() { m_bActivateTouch = true; }
    void DisableTouch() { m_bActivateTouch = false; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Shows and pushes (once), touch held off; hands back a model an earlier reveal still holds.
    void BeginReveal();
    void ReleaseModels();
    engine::Routine HoldTouch();

    engine::Connection m_costumeConnection;
    engine::Connection m_wingConnection;
};

} // namespace zib
