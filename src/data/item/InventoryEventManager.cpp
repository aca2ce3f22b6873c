#include "data/item/InventoryEventManager.hpp"

#include <algorithm>

#include "data/item/Item.hpp"

namespace zib {

// One item id's listeners of one event type, in adding order. It is the core
// that the listeners' connections point back to.
class InventoryEventManager::ListenerList final : public detail::EventCoreBase {
public:
    // A listener added twice is one slot with two handles: it stays until
    // its last handle goes, so replacing the owning handle with the second
    // one keeps it listening.
    struct Slot {
        std::vector<uint64_t> handles;
        ListenerKey key;
        ON_ITEM_EVENT_DELEGATE fn;
        bool alive;
    };

    Slot* FindByKey(const ListenerKey& key)
    {
        for (Slot& s : m_slots)
            if (s.alive && s.key == key)
                return &s;
        return nullptr;
    }

    uint64_t Add(const ListenerKey& key, ON_ITEM_EVENT_DELEGATE fn)
    {
        const uint64_t handle = m_nextId++;
        m_slots.push_back(Slot{{handle}, key, std::move(fn), true});
        return handle;
    }

    uint64_t AddHandle(Slot& slot)
    {
        const uint64_t handle = m_nextId++;
        slot.handles.push_back(handle);
        return handle;
    }

    // One handle lets go; the listener ends with its last handle.
    void Disconnect(uint64_t handle) override
    {
        for (Slot& s : m_slots)
            if (s.alive && std::erase(s.handles, handle) > 0 && s.handles.empty())
                Kill(s);
        Compact();
    }

    // Ends the listener whatever handles are still out.
    void Remove(Slot& slot)
    {
        Kill(slot);
        Compact();
    }

    bool IsConnected(uint64_t handle) const override
    {
        return std::any_of(m_slots.begin(), m_slots.end(), [handle](const Slot& s) {
            return s.alive && std::find(s.handles.begin(), s.handles.end(), handle) != s.handles.end();
        });
    }

    size_t LiveCount() const { return m_slots.size() - m_dead; }

    void Call(Item& item, int64_t count)
    {
        ++m_depth;
        const size_t n = m_slots.size();
        for (size_t i = 0; i < n; ++i) {
            if (!m_slots[i].alive)
                continue;
            // A copy: the listener may add listeners, which can move the slots.
            ON_ITEM_EVENT_DELEGATE fn = m_slots[i].fn;
            fn(item, count);
        }
        --m_depth;
        Compact();
    }

private:
    void Kill(Slot& s)
    {
        s.alive = false;
        s.fn = nullptr;
        s.handles.clear();
        ++m_dead;
    }

    void Compact()
    {
        if (m_depth > 0 || m_dead == 0)
            return;
        std::erase_if(m_slots, [](const Slot& s) { return !s.alive; });
        m_dead = 0;
    }

    std::vector<Slot> m_slots;
    uint64_t m_nextId = 1;
    size_t m_dead = 0;
    int m_depth = 0;
};

namespace {

bool IsKnownType(InventoryEventType type)
{
    return type == InventoryEventType::ADD || type == InventoryEventType::CONSUME;
}

} // namespace

Connection InventoryEventManager::AddListener(InventoryEventType eventType, int32_t itemID, ListenerKey key,
                                              ON_ITEM_EVENT_DELEGATE listener)
{
    if (!IsKnownType(eventType) || !listener)
        return {};
    std::shared_ptr<ListenerList>& list = m_listenerByItemId[{static_cast<int32_t>(eventType), itemID}];
    if (!list)
        list = std::make_shared<ListenerList>();
    if (ListenerList::Slot* existing = list->FindByKey(key))
        return Connection(list, list->AddHandle(*existing));
    const uint64_t handle = list->Add(key, std::move(listener));
    return Connection(list, handle);
}

void InventoryEventManager::RemoveListener(InventoryEventType eventType, int32_t itemID, ListenerKey key)
{
    auto it = m_listenerByItemId.find({static_cast<int32_t>(eventType), itemID});
    if (it == m_listenerByItemId.end())
        return;
    if (ListenerList::Slot* slot = it->second->FindByKey(key))
        it->second->Remove(*slot);
}

size_t InventoryEventManager::ListenerCount(InventoryEventType eventType, int32_t itemID) const
{
    auto it = m_listenerByItemId.find({static_cast<int32_t>(eventType), itemID});
    return it == m_listenerByItemId.end() ? 0 : it->second->LiveCount();
}

void InventoryEventManager::Dispatch(InventoryEventType eventType, Item& item, int64_t count)
{
    auto it = m_listenerByItemId.find({static_cast<int32_t>(eventType), item.ID()});
    if (it == m_listenerByItemId.end())
        return;
    // Held for the call: a listener may clear the inventory and with it this manager.
    std::shared_ptr<ListenerList> list = it->second;
    list->Call(item, count);
}

} // namespace zib
