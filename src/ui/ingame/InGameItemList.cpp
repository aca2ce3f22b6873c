/*
 * Ties the HUD's timed-item slots to the items that use them. A start takes an inactive slot
 * object, wires its three reports to this list, fills it and enters it in m_listItem, where later
 * calls find it by item ID. The slot does its own timing and reports back: an expiry goes on to
 * the hub and the task manager, a cancel to the task manager alone. The object's active flag tells
 * whether a slot can be taken, and m_listItem tells which item holds it.
 */
#include "ui/ingame/InGameItemList.hpp"

#include <algorithm>

#include "data/progress/UserTaskManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/resources/ResourceManager.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/ingame/InGameItem.hpp"

namespace zib {

void InGameItemList::Awake()
{
    Listen(RunningData::Event_OnRunningItemBlock, [this](int32_t id, bool blocked) { OnChange_BlockState(id, blocked); });
    Listen(GameUIEvents::OnPauseRunning(), [this] { OnPause_Running(); });
    Listen(GameUIEvents::OnResumeRunning(), [this] { OnResume_Running(); });
}

// Copies the pointers out, so a caller's loop stays valid even if something it calls removes an
// entry from m_listItem.
std::vector<InGameItem*> InGameItemList::Items() const
{
    std::vector<InGameItem*> out;
    for (const auto& slot : m_listItem)
        if (slot)
            out.push_back(slot.get());
    return out;
}

void InGameItemList::Reset()
{
    // Goes over the grid's children and not m_listItem, so slots that were never entered in the
    // list are switched off too and TakeFreeSlot can find them.
    if (i_tfmGrid)
        for (int i = 0; i < i_tfmGrid->childCount(); ++i)
            i_tfmGrid->GetChild(i)->gameObject()->SetActive(false);
    m_listItem.clear();
}

InGameItem* InGameItemList::FindItem(int32_t nID) const
{
    for (const auto& slot : m_listItem)
        if (slot && slot->ID() == nID)
            return slot.get();
    return nullptr;
}

bool InGameItemList::ExistDisableItem(int32_t nID) const
{
    const InGameItem* slot = FindItem(nID);
    return slot && slot->IsDisable();
}

// Erases the entry only. The slot's object keeps its active flag, and TakeFreeSlot passes over it
// until that is off.
void InGameItemList::RemoveItem(int32_t nID)
{
    auto it = std::find_if(m_listItem.begin(), m_listItem.end(),
                           [nID](const engine::Ref<InGameItem>& s) { return s && s->ID() == nID; });
    if (it != m_listItem.end())
        m_listItem.erase(it);
}

InGameItem* InGameItemList::TakeFreeSlot()
{
    if (!i_tfmGrid)
        return nullptr;
    for (int i = 0; i < i_tfmGrid->childCount(); ++i) {
        GameObject* go = i_tfmGrid->GetChild(i)->gameObject();
        if (go->activeSelf())
            continue;
        auto* slot = go->GetComponent<InGameItem>();
        if (!slot)
            continue;
        go->SetActive(true);
        // Moving the slot shifts its siblings' indices, so the loop must end here. With A, B and C
        // all free, three calls take A, then B, then C, and leave the row as C, B, A.
        go->transform()->SetAsFirstSibling();
        return slot;
    }
    return nullptr;
}

void InGameItemList::Wire(InGameItem* slot)
{
    engine::Ref<InGameItemList> self(this);
    slot->m_fnOnCancelRunningItem = [self](int32_t id, bool now) {
        if (self)
            self->OnCancelRunningItem(id, now);
    };
    slot->m_fnOnExpireRunningItem = [self](int32_t id, bool now) {
        if (self)
            self->OnExpireRunningItem(id, now);
    };
    slot->m_fnOnFinishInhibitTime = [self](int32_t id) {
        if (self)
            self->OnFinishInhibitTime(id);
    };
}

void InGameItemList::AddItem(int32_t nID, float fDuration, float fInhibitTime, int64_t lRemainCount)
{
    const RunningData::RunningItemState* state = GameDataManager::Instance().GetRunningItemState(nID);
    const bool blocked = state && state->IsBlocked();
    if (InGameItem* slot = FindItem(nID)) {
        if (!slot->IsDisable()) {
            // The item keeps its slot, its entry and its first start report; the duration,
            // cooldown and count given in this call are not passed on.
            slot->Restart();
            return;
        }
        // The slot only showed a refused ride: the ride that did start takes it over with a real gauge, or it
        // would never run out.
        slot->SetData(nID, fDuration, fInhibitTime, lRemainCount, blocked);
        // AddDisableItem already wired this slot, set its icon and entered it under the same ID,
        // so none of that is repeated.
        slot->StartPlay();
        UserTaskManager::Instance().OnStartUsingRunningItem(nID);
        return;
    }
    InGameItem* slot = TakeFreeSlot();
    if (!slot) {
        Log::Error("no more slot for in-game item ", nID, "; it ends at once");
        // Leaves before the task manager is called, so no start is reported for this item.
        if (GameUIManager* hub = GameUIManager::Instance())
            hub->ExpireRunningItem(nID);
        return;
    }
    Wire(slot);
    slot->SetData(nID, fDuration, fInhibitTime, lRemainCount, blocked);
    if (slot->i_imgIcon)
        slot->i_imgIcon->SetSprite(ResourceManager::Instance().GetIcon(nID));
    slot->StartPlay();
    m_listItem.emplace_back(slot);
    UserTaskManager::Instance().OnStartUsingRunningItem(nID);
}

void InGameItemList::AddDisableItem(int32_t nID, float fDuration, float fInhibitTime, int64_t lRemainCount)
{
    if (FindItem(nID))
        return;
    InGameItem* slot = TakeFreeSlot();
    if (!slot) {
        Log::Error("no more slot for in-game item ", nID);
        return;
    }
    Wire(slot);
    slot->SetData(nID, fDuration, fInhibitTime, lRemainCount, true);
    if (slot->i_imgIcon)
        slot->i_imgIcon->SetSprite(ResourceManager::Instance().GetIcon(nID));
    m_listItem.emplace_back(slot);
    slot->DisablePlay();
}

void InGameItemList::CancelItem(int32_t nID)
{
    if (InGameItem* slot = FindItem(nID))
        slot->Cancel();
    else
        Log::Error("There's no running item to cancel : ", nID);
}

void InGameItemList::OnPause_Running()
{
    for (InGameItem* slot : Items())
        slot->Pause();
}

void InGameItemList::OnResume_Running()
{
    for (InGameItem* slot : Items())
        slot->Resume();
}

void InGameItemList::OnChange_BlockState(int32_t nID, bool bBlock)
{
    if (InGameItem* slot = FindItem(nID))
        slot->SetBlock(bBlock);
}

void InGameItemList::OnExpireRunningItem(int32_t nID, bool bRemoveNow)
{
    if (GameUIManager* hub = GameUIManager::Instance())
        hub->ExpireRunningItem(nID);
    // When this is false the entry stays, and FindItem still finds the item until
    // OnFinishInhibitTime removes it.
    if (bRemoveNow)
        RemoveItem(nID);
    UserTaskManager::Instance().OnEndUsingRunningItem(nID, true);
}

void InGameItemList::OnCancelRunningItem(int32_t nID, bool bRemoveNow)
{
    if (bRemoveNow)
        RemoveItem(nID);
    // The false marks a cancel, where an expiry passes true. The hub is not called on this path.
    UserTaskManager::Instance().OnEndUsingRunningItem(nID, false);
}

void InGameItemList::OnFinishInhibitTime(int32_t nID)
{
    if (GameUIManager* hub = GameUIManager::Instance())
        hub->FinishInhibitItem(nID);
    RemoveItem(nID);
}

} // namespace zib
