/*
 * Keeps the types of unopened boxes in step with the number of T_RANDOM_BOX items held. The
 * inventory decides how many boxes exist; the listed types, stored as text, say what the newest of
 * them are. Push and pop first call Sync to drop surplus types, then change the inventory, then
 * the list, then the stored text. Opening a box draws its reward from MysteryBoxDataManager, so
 * that box's table must be loaded by then.
 */
#include "data/store/MysteryBoxManager.hpp"

#include "data/item/ItemPredefinedId.hpp"
#include "data/store/MysteryBoxDataManager.hpp"
#include "data/prefs/PlayerPrefsString.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/item/Inventory.hpp"
#include "engine/core/Log.hpp"
#include "library/util/NumberText.hpp"
#include "library/util/StringUtil.hpp"

namespace zib {

namespace {
constexpr int32_t kBox = static_cast<int32_t>(ITEM_PREDEFINED_ID::T_RANDOM_BOX);
}

MysteryBoxManager::MysteryBoxManager() { Reload(); }

void MysteryBoxManager::Reload()
{
    m_ppstrMysteryBoxQueue = PlayerPrefsString::Create(PlayerPrefsKey::MYSTERY_BOX_QUEUE, "");
    // Types beyond the held count may remain after this; the next push or pop removes them through
    // Sync.
    m_stackMysteryBoxType = Parse(m_ppstrMysteryBoxQueue->Value());
}

std::string MysteryBoxManager::Serialize(const std::vector<MysteryBoxType>& types)
{
    std::string text;
    for (MysteryBoxType type : types) {
        if (!text.empty())
            text += ',';
        // The values are stored, not the names: AD then COMMON becomes "1,0". Changing an enum
        // value would change the meaning of stored queues.
        text += StrCat(static_cast<int32_t>(type));
    }
    return text;
}

std::vector<MysteryBoxManager::MysteryBoxType> MysteryBoxManager::Parse(std::string_view text)
{
    std::vector<MysteryBoxType> types;
    bool dropped = false;
    for (std::string_view entry : StringUtil::Split(text, ",")) {
        std::optional<int32_t> value = NumberText::ParseInt32(entry);
        // A number must also belong to a listed type: "1,7,0" gives AD and COMMON, and 7 is
        // dropped.
        std::string_view name = value ? EnumNames::NameOf(static_cast<MysteryBoxType>(*value), kMysteryBoxTypeNames)
                                      : std::string_view();
        if (name.empty()) {
            dropped = true;
            continue;
        }
        types.push_back(static_cast<MysteryBoxType>(*value));
    }
    if (dropped)
        Log::Error("the stored mystery-box queue \"", text, "\" holds entries that are no box type; they are dropped");
    // The newest boxes keep their types; older ones beyond the cap open as COMMON.
    if (types.size() > kMaxListedBoxes)
        types.erase(types.begin(), types.end() - static_cast<std::ptrdiff_t>(kMaxListedBoxes));
    return types;
}

int64_t MysteryBoxManager::QueuedCount() const { return Inventory::Instance().GetItemCount(kBox); }

MysteryBoxManager::MysteryBoxType MysteryBoxManager::PeekType() const
{
    // This works without Sync, because Sync removes from the old end and leaves the top as it is
    // while a box is held.
    if (QueuedCount() <= 0 || m_stackMysteryBoxType.empty())
        return MysteryBoxType::COMMON;
    return m_stackMysteryBoxType.back();
}

void MysteryBoxManager::Sync()
{
    const int64_t held = std::max<int64_t>(0, QueuedCount());
    // Fewer types than boxes is a normal state: the unlisted boxes count as COMMON. With 5 types
    // and 3 boxes the 2 oldest types go.
    if (static_cast<int64_t>(m_stackMysteryBoxType.size()) <= held)
        return;
    // Boxes left the inventory some other way (a restored snapshot): the oldest go.
    m_stackMysteryBoxType.erase(m_stackMysteryBoxType.begin(),
                                m_stackMysteryBoxType.end() - static_cast<std::ptrdiff_t>(held));
    Store();
}

void MysteryBoxManager::Store() { m_ppstrMysteryBoxQueue->SetValue(Serialize(m_stackMysteryBoxType)); }

void MysteryBoxManager::PushMysteryBox(MysteryBoxType eType, int64_t count)
{
    if (count <= 0)
        return;
    // Must run before AddItem: with 3 types listed and 1 box held, adding 2 boxes first would make
    // the held count 3 and hide the 2 surplus types.
    Sync();
    if (!Inventory::Instance().AddItem(kBox, count))
        return;
    // No more than the cap is inserted, however large count is, so a huge push does not build a
    // huge list. The inventory still receives the full count.
    const int64_t listed = std::min<int64_t>(count, static_cast<int64_t>(kMaxListedBoxes));
    m_stackMysteryBoxType.insert(m_stackMysteryBoxType.end(), static_cast<size_t>(listed), eType);
    if (m_stackMysteryBoxType.size() > kMaxListedBoxes)
        m_stackMysteryBoxType.erase(m_stackMysteryBoxType.begin(),
                                    m_stackMysteryBoxType.end() - static_cast<std::ptrdiff_t>(kMaxListedBoxes));
    Store();
}

std::optional<MysteryBoxManager::MysteryBoxReward> MysteryBoxManager::PopMysteryBox()
{
    Sync();
    if (QueuedCount() <= 0)
        return std::nullopt;
    const MysteryBoxType type = PeekType();
    // Drawn first: a box with nothing to draw stays queued.
    std::optional<MysteryBoxReward> reward =
        MysteryBoxDataManager::Instance().PickReward(kBox, static_cast<int32_t>(type));
    if (!reward)
        return std::nullopt;
    Inventory& inventory = Inventory::Instance();
    // The type is removed from the list after the inventory gives up the box; if that fails, the
    // box and its type both stay.
    if (!inventory.ConsumeItem(kBox, 1, false))
        return std::nullopt;
    // An empty list here means an unlisted COMMON box was opened, so there is no type to remove.
    if (!m_stackMysteryBoxType.empty())
        m_stackMysteryBoxType.pop_back();
    Store();
    // A drawn count of 0 adds nothing, yet the box is used up and the opening is still reported
    // and returned.
    if (reward->ItemCount > 0)
        inventory.AddItem(reward->ItemID, reward->ItemCount);
    UserTaskManager::Instance().OnOpenRandomBox();
    return reward;
}

} // namespace zib
