/*
 * Plays the opening as one routine: Start hides the three pictures, then ShowLogos times the logos
 * and the warning and hands over to Loading.
 */
#include "app/startup/Logo.hpp"

#include "app/startup/Loading.hpp"
#include "data/content/CountryDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "library/util/GameObjectTool.hpp"

namespace zib {

namespace {

void SetShown(const Ref<engine::GameObject>& object, bool shown) { GameObjectTool::SetActive(object.get(), shown); }

} // namespace

void Logo::Start()
{
    // Hidden before the routine starts, so the warning cannot show together with the logos.
    SetShown(i_objBrelmLogo, false);
    SetShown(i_objOrvaleLogo, false);
    SetShown(i_objWarning, false);
    StartRoutine(ShowLogos());
}

engine::Routine Logo::ShowLogos()
{
    SetShown(i_objBrelmLogo, true);
    SetShown(i_objOrvaleLogo, true);
    co_await engine::Seconds(i_fLogoShowTime);
    SetShown(i_objBrelmLogo, false);
    SetShown(i_objOrvaleLogo, false);

    CountryDataManager::Instance().GetMCC();
    SetShown(i_objWarning, true);
    co_await engine::Seconds(i_fShowTime);
    SetShown(i_objWarning, false);

    // With no Loading bound, the sequence ends here with all three pictures hidden.
    if (i_objLoading)
        i_objLoading->StartLoading();
}

} // namespace zib
