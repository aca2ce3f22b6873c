#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/platform/LocalGameServices.hpp"

namespace engine {

// The game services' own screens on the desktop: the achievements with their state, or the leaderboard with
// the best score, on a full-window canvas above everything, until the player closes it. It answers once; taken
// away any other way it counts as closed.
//
//   GameServicesOverlay   Canvas, CanvasScaler, this component
//     Blocker             full-screen Image taking every touch
//     Title               Text "Achievements" or "Leaderboard"
//     Lines               one Text per line
//     Close/Label         Button "Close"
class GameServicesOverlay final : public Component {
public:
    static constexpr int kSortingOrder = 32001;

    static GameServicesOverlay* Open(LocalGameServices::Screen screen, const std::vector<std::string>& lines,
                                     std::function<void()> closed);
    // What LocalGameServices shows its screens with on the desktop.
    static LocalGameServices::Presenter Presenter();

    void OnClose();

private:
    void OnDestroy() override;

    std::function<void()> m_closed;
};

} // namespace engine
