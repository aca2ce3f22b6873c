/*
 * Holds the game in its first scene until the phone-state permission is settled. Start either
 * loads the next scene at once or leads to RequestPermission, through the ASK popup if there is
 * one, and the service's answer then loads the scene or ends the game.
 */
#include "app/startup/CheckPermission.hpp"

#include "app/services/AN_QuitHelper.hpp"
#include "app/startup/PermissionPopup.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/platform/PermissionService.hpp"
#include "engine/platform/Services.hpp"

namespace zib {

bool CheckPermission::IsAndroid() { return engine::Settings::GetBool("platform.emulate_android", false); }

void CheckPermission::Start()
{
    // Off Android the short circuit means the permission service is not consulted.
    if (!IsAndroid() || engine::Services::GetPermissionService().IsGranted(READ_PHONE_STATE)) {
        engine::SceneManager::LoadScene(i_strNextScene);
        return;
    }
    if (!permissionPopup) {
        RequestPermission();
        return;
    }
    Ref<CheckPermission> self(this);
    permissionPopup->Open(PermissionPopup::OpenType::ASK, [self] {
        if (self)
            self->RequestPermission();
    });
}

void CheckPermission::RequestPermission()
{
    Ref<CheckPermission> self(this);
    // The answer may come after this component is gone, so the callback checks its Ref first.
    engine::Services::GetPermissionService().Request(READ_PHONE_STATE, [self](engine::PermissionResult result) {
        if (!self)
            return;
        // Any result other than Granted takes the refusal path below.
        if (result == engine::PermissionResult::Granted) {
            engine::SceneManager::LoadScene(self->i_strNextScene);
            return;
        }
        engine::Log::Warning("the phone-state permission was refused (", engine::PermissionResultName(result),
                             "); the game ends");
        if (!self->permissionPopup) {
            AN_QuitHelper::Quit();
            return;
        }
        self->permissionPopup->Open(PermissionPopup::OpenType::End, [] { AN_QuitHelper::Quit(); });
    });
}

} // namespace zib
