#include "app/startup/Logo.hpp"

#include "app/startup/Loading.hpp"
#include "data/content/CountryDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "library/util/GameObjectTool.hpp"

namespace zib {

namespace {

void Show(const Ref<engine::GameObject>& object, bool shown) { GameObjectTool::SetActive(object.get(), shown); }

} // namespace

void Logo::Start()
{
    Show(i_objBrelmLogo, false);
    Show(i_objOrvaleLogo, false);
    Show(i_objWarning, false);
    StartRoutine(ShowLogos());
}

engine::Routine Logo::ShowLogos()
{
    Show(i_objBrelmLogo, true);
    Show(i_objOrvaleLogo, true);
    co_await engine::Seconds(i_fLogoShowTime);
    Show(i_objBrelmLogo, false);
    Show(i_objOrvaleLogo, false);

    CountryDataManager::Instance().GetMCC();
    Show(i_objWarning, true);
    co_await engine::Seconds(i_fShowTime);
    Show(i_objWarning, false);

    if (i_objLoading)
        i_objLoading->StartLoading();
}

} // namespace zib
