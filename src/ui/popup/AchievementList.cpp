/*
 * Builds the award rows once and refreshes them on later showings. Each row places itself when it
 * updates, and OnEnable ends with a pass that settles the fully collected ones.
 */
#include "ui/popup/AchievementList.hpp"

#include "data/progress/AchievementManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "library/util/GameObjectTool.hpp"
#include "ui/popup/AchievementItem.hpp"

namespace zib {

void AchievementList::OnEnable()
{
    if (!m_bInit)
        Init();
    else
        UpdateUI();
    MoveCompleteItemToLast();
}

void AchievementList::Init()
{
    m_bInit = true;
    GameObjectTool::RemoveAllChild(i_tfmItemHolder.get());
    m_aItemUI.clear();
    if (i_objItem)
        i_objItem->SetActive(false);
    const auto& achievements = AchievementManager::Instance().AllAchievementList();
    for (size_t i = 0; i < achievements.size(); ++i) {
        GameObject* row = GameObjectTool::CreateAndAttach(i_objItem.get(), i_tfmItemHolder.get(), true);
        auto* item = row ? row->GetComponent<AchievementItem>() : nullptr;
        // A missing row or component ends the build, keeping the rows made so far.
        if (!item)
            break;
        row->SetName("Award" + std::to_string(i));
        item->SetData(achievements[i]);
        m_aItemUI.emplace_back(item);
    }
}

void AchievementList::UpdateUI()
{
    for (const auto& item : m_aItemUI)
        if (item)
            item->UpdateData();
}

// Runs after the rows exist, since a row sent to the end during Init can be followed by rows
// created after it. Walking the vector keeps collected rows in table order.
void AchievementList::MoveCompleteItemToLast()
{
    for (const auto& item : m_aItemUI)
        if (item && item->IsAllComplete())
            item->transform()->SetAsLastSibling();
}

} // namespace zib
