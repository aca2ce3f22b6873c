/*
 * Folds the game services' buttons in and out and passes their presses to the installed services.
 * Awake binds the two buttons and starts the menu folded.
 */
#include "ui/lobby/GaneCenterMenu.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "ui/frame/ScreenFronts.hpp"

namespace zib {

namespace {

// The hook is looked up at each press rather than stored; with none installed the press logs an
// error and opens nothing.
IGameServicesMenu* Services()
{
    IGameServicesMenu* services = Hook<IGameServicesMenu>::Get();
    if (!services)
        Log::Error("GaneCenterMenu: no game services installed");
    return services;
}

} // namespace

void GaneCenterMenu::Awake()
{
    if (i_objGoogle)
        i_objGoogle->SetActive(true);
    if (i_objiOS)
        i_objiOS->SetActive(false);
    if (i_btnAchievement)
        i_btnAchievement->onClick().Bind(this, &GaneCenterMenu::OnClick_Achievement);
    if (i_btnLeaderboard)
        i_btnLeaderboard->onClick().Bind(this, &GaneCenterMenu::OnClick_Leaderboard);
    // The flag and the package start out hidden together, so the first press on the menu unfolds
    // it.
    m_bDisplayButtons = false;
    if (i_buttonPackage)
        i_buttonPackage->SetActive(false);
}

void GaneCenterMenu::OnClick_Achievement()
{
    if (IGameServicesMenu* services = Services())
        services->ShowAchievementUI();
}

void GaneCenterMenu::OnClick_Leaderboard()
{
    if (IGameServicesMenu* services = Services())
        services->ShowLeaderboardUI();
}

void GaneCenterMenu::OnClick_GameCenterMenu()
{
    // The flag is the state that counts and the package is set from it, so both stay in step.
    m_bDisplayButtons = !m_bDisplayButtons;
    if (i_buttonPackage)
        i_buttonPackage->SetActive(m_bDisplayButtons);
}

} // namespace zib
