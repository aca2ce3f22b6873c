#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class Item;

enum class InventoryEventType : int32_t { ADD = 1, CONSUME = 2 };

// The add and consume listeners of each item id. A listener is known by its
// object and method, so adding the same one twice keeps it once. Listeners
// hold the returned Connection: when a listener's owner goes (a restart
// clears managers in turn) its subscription goes with it.
class InventoryEventManager {
public:
    using ON_ITEM_EVENT_DELEGATE = std::function<void(Item& item, int64_t count)>;

    // Who a listener is: the object and a tag for the method.
    struct ListenerKey {
        const void* object = nullptr;
        const void* method = nullptr;
        bool operator==(const ListenerKey&) const = default;
    };

    template <auto Method, class T>
    static ListenerKey KeyOf(const T* object)
    {
        return {object, &s_methodTag<Method>};
    }

    InventoryEventManager() = default;
    InventoryEventManager(const InventoryEventManager&) = delete;
    InventoryEventManager& operator=(const InventoryEventManager&) = delete;

    // A listener already there is kept once; the connection returned then is
    // a further handle on that same subscription, which lasts until its last
    // handle goes (or RemoveListener ends it). Other event types are ignored.
    [[nodiscard]] Connection AddListener(InventoryEventType eventType, int32_t itemID, ListenerKey key,
                                         ON_ITEM_EVENT_DELEGATE listener);
    template <auto Method, class T>
    [[nodiscard]] Connection AddListener(InventoryEventType eventType, int32_t itemID, T* object)
    {
        return AddListener(eventType, itemID, KeyOf<Method>(object),
                           [object](Item& item, int64_t count) { (object->*Method)(item, count); });
    }
    void RemoveListener(InventoryEventType eventType, int32_t itemID, ListenerKey key);
    template <auto Method, class T>
    void RemoveListener(InventoryEventType eventType, int32_t itemID, const T* object)
    {
        RemoveListener(eventType, itemID, KeyOf<Method>(object));
    }

    size_t ListenerCount(InventoryEventType eventType, int32_t itemID) const;

    // Calls the listeners present when the call began, in the order they were
    // added. One added meanwhile waits for the next event; one removed
    // meanwhile is not called (its owner may be gone).
    void Dispatch(InventoryEventType eventType, Item& item, int64_t count);

private:
    class ListenerList;

    template <auto Method>
    static inline char s_methodTag = 0;

    std::map<std::pair<int32_t, int32_t>, std::shared_ptr<ListenerList>> m_listenerByItemId;
};

} // namespace zib
