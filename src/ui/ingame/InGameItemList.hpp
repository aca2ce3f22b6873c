#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Transform;
}

namespace zib {

class InGameItem;

// The HUD's row of timed-item slots: a fixed set of slot objects under i_tfmGrid, taken in turn as items
// start, newest at the front. The same item again refills its slot. A slot's expiry is what ends the power-up
// (GameUIManager.ExpireRunningItem), so an item that finds no free slot is expired at once rather than run for
// the rest of the run.
class InGameItemList final : public Component {
public:
    // Scene value: the parent of the slot objects (each with an InGameItem).
    engine::Ref<engine::Transform> i_tfmGrid;

    InGameItemList() = default;
    InGameItemList(const InGameItemList&) = delete;

    // Frees every slot at once, without a report.
    void Reset();
    void AddItem(int32_t nID, float fDuration, float fInhibitTime, int64_t lRemainCount);
    // A refused ride: a blinking disabled slot, unless the item has a slot already.
    void AddDisableItem(int32_t nID, float fDuration, float fInhibitTime, int64_t lRemainCount);
    void CancelItem(int32_t nID);
    InGameItem* FindItem(int32_t nID) const;
    void RemoveItem(int32_t nID);
    bool ExistDisableItem(int32_t nID) const;
    void OnPause_Running();
    void OnResume_Running();
    void OnChange_BlockState(int32_t nID, bool bBlock);

    // The slots in use, in the order they were taken.
    std::vector<InGameItem*> Items() const;

    void OnCancelRunningItem(int32_t nID, bool bRemoveNow);
    void OnExpireRunningItem(int32_t nID, bool bRemoveNow);
    void OnFinishInhibitTime(int32_t nID);

protected:
    void Awake() override;

private:
    // The first slot object whose own active flag is off, moved to the front of the row and shown.
    InGameItem* TakeFreeSlot();
    void Wire(InGameItem* slot);

    std::vector<engine::Ref<InGameItem>> m_listItem;
};

} // namespace zib
