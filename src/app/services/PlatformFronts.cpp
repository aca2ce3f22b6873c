/*
 * Puts thin adapters between the interfaces the screens call and the live managers and popups. The
 * adapters hold no state and look their target up on every call, so they may be installed before
 * the target exists and keep working when it is replaced. When the target is missing, calls that
 * carry a callback still answer it, while the others do nothing or log a warning.
 */
#include "app/services/PlatformFronts.hpp"

#include <memory>
#include <utility>

#include "app/moregame/Brelm_MoreGameManager.hpp"
#include "app/services/GameCenterManager.hpp"
#include "app/startup/GDPR.hpp"
#include "app/startup/Loading.hpp"
#include "data/prefs/SharedData.hpp"
#include "engine/core/Log.hpp"
#include "ui/frame/PlatformFronts.hpp"
#include "ui/frame/ScreenFronts.hpp"

namespace zib {

namespace {

class GameCenterFront final : public IGameCenter {
public:
    bool isSignedIn() const override
    {
        // Without a manager the player counts as signed out.
        const GameCenterManager* manager = GameCenterManager::Instance();
        return manager && manager->isSignedIn();
    }
    void PlatformLogin(ON_RESULT callback) override
    {
        // Manager() only borrows the callback and the move happens after it has returned a
        // manager, so the callback is either answered with false there or handed on here, not
        // both.
        if (GameCenterManager* manager = Manager(callback))
            manager->PlatformLogin(std::move(callback));
    }
    void PlatformLogout() override
    {
        if (GameCenterManager* manager = GameCenterManager::Instance())
            manager->PlatformLogout();
    }
    void SaveAndLoadData(bool isSave, ON_RESULT callBack) override
    {
        if (GameCenterManager* manager = Manager(callBack))
            manager->SaveAndLoadData(isSave, std::move(callBack));
    }

private:
    // The live manager; without one the caller hears false rather than nothing.
    static GameCenterManager* Manager(const ON_RESULT& callback)
    {
        GameCenterManager* manager = GameCenterManager::Instance();
        if (!manager) {
            engine::Log::Warning("no game services are running");
            if (callback)
                callback(false);
        }
        return manager;
    }
};

class ConsentFront final : public IConsentPopup {
public:
    void OpenOption(std::function<void(ConfirmPopup::RESULT)> onClose) override
    {
        Loading* loading = Loading::Instance();
        // A missing Loading and a Loading without a popup both end in the fallback below.
        if (GDPR* popup = loading ? loading->m_GDPR.get() : nullptr) {
            // onClose is moved away here, so the return that follows is needed: the fallback would
            // test an emptied callback.
            popup->Open(GDPR::OpenType::Option, std::move(onClose));
            return;
        }
        // Entered without the start-up chain: nothing to show, the agreement stands as it is.
        engine::Log::Warning("no consent popup to open");
        const SharedData* shared = SharedData::Instance();
        // A missing SharedData counts as not agreed and gives CANCEL, the same rule GDPR::Close
        // follows.
        if (onClose)
            onClose(shared && shared->isGDPRAgreed() ? ConfirmPopup::RESULT::OK : ConfirmPopup::RESULT::CANCEL);
    }
};

class MoreGameFront final : public IMoreGamePanel {
public:
    void Open() override
    {
        if (Brelm_MoreGameManager* panel = Brelm_MoreGameManager::Instance())
            panel->Open();
        else
            engine::Log::Warning("no cross-promotion panel to open");
    }
};

class GameServicesMenuFront final : public IGameServicesMenu {
public:
    void ShowAchievementUI() override
    {
        if (GameCenterManager* manager = GameCenterManager::Instance())
            manager->ShowAchievementUI();
    }
    void ShowLeaderboardUI() override
    {
        if (GameCenterManager* manager = GameCenterManager::Instance())
            manager->ShowLeaderboardUI();
    }
};

} // namespace

// Registers one adapter for each interface; the hooks receive them as shared pointers, so nothing
// here has to keep them alive.
void InstallPlatformFronts()
{
    Hook<IGameCenter>::Install(std::make_shared<GameCenterFront>());
    Hook<IConsentPopup>::Install(std::make_shared<ConsentFront>());
    Hook<IMoreGamePanel>::Install(std::make_shared<MoreGameFront>());
    Hook<IGameServicesMenu>::Install(std::make_shared<GameServicesMenuFront>());
}

} // namespace zib
