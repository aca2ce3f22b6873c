#pragma once

#include <string_view>

#include "app/services/GameCenterManager.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// What the game services show through the shared screens of "Main": the busy indicator (PopupManager) and the
// confirm dialog. Outside "Main" there is neither, and nothing shows.
class GameCenterPresenter final : public GameCenterManager::Presenter {
public:
    void OpenBusy() override;
    void CloseBusy() override;
    void ShowNotice(std::string_view phraseId) override;

    static void Install();
};

} // namespace zib
