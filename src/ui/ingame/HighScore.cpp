/*
 * Rewrites the target score and fits its box to the text: "12345" has 5 characters and gives 157,
 * and without a run "0" gives 65.
 */
#include "ui/ingame/HighScore.hpp"

#include <string>

#include "data/run/GameDataManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace zib {

void HighScore::Refresh()
{
    const RunningData* run = GameDataManager::Instance().RunningData();
    const std::string text = std::to_string(run ? run->TargetScore() : 0);
    if (i_txtTargetScore)
        i_txtTargetScore->SetText(text);
    if (i_rtfmHighScore)
        i_rtfmHighScore->SetWidth(WidthFor(text.size()));
}

} // namespace zib
