#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// What a Connection needs to know of the event it came from.
class EventCoreBase {
public:
    virtual ~EventCoreBase() = default;
    virtual void Disconnect(uint64_t id) = 0;
    virtual bool IsConnected(uint64_t id) const = 0;
};

} // namespace detail

// A subscription. Disconnects when it is destroyed, so a member Connection ends
// its owner's subscription with the owner. Safe whichever of the event and the
// connection goes first. Copying gives an empty connection: a copied object
// (an instantiated clone) never shares its original's subscriptions.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCoreBase> core, uint64_t id) : m_core(std::move(core)), m_id(id) {}
    Connection(const Connection&) {}
    Connection& operator=(const Connection&)
    {
        Disconnect();
        return *this;
    }
    Connection(Connection&& o) noexcept : m_core(std::move(o.m_core)), m_id(o.m_id) { o.m_id = 0; }
    Connection& operator=(Connection&& o) noexcept
    {
        if (this != &o) {
            Disconnect();
            m_core = std::move(o.m_core);
            m_id = o.m_id;
            o.m_id = 0;
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect()
    {
        if (m_id != 0) {
            if (auto core = m_core.lock())
                core->Disconnect(m_id);
            m_id = 0;
        }
        m_core.reset();
    }
    bool IsConnected() const
    {
        auto core = m_core.lock();
        return core && m_id != 0 && core->IsConnected(m_id);
    }
    // Lets the subscription outlive this handle (for subscribers that live as long as the event).
    void Release()
    {
        m_id = 0;
        m_core.reset();
    }

private:
    std::weak_ptr<detail::EventCoreBase> m_core;
    uint64_t m_id = 0;
};

// A multicast event. Handlers run in subscription order. A raise walks the
// handlers present when it began; a handler removed during the raise is not
// called, one added during it waits for the next raise. Raises may nest.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_core(std::make_shared<Core>()) {}
    // A copied event starts with no subscribers (see Connection).
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    ~Event() { m_core->ClearAll(); }

    [[nodiscard]] Connection Subscribe(Handler handler)
    {
        uint64_t id = m_core->Add(std::move(handler));
        return Connection(m_core, id);
    }

    void Raise(Args... args) const
    {
        Core& core = *m_core;
        // Keep the core alive even if a handler destroys the event's owner.
        std::shared_ptr<Core> keep = m_core;
        ++core.depth;
        const size_t count = core.slots.size();
        for (size_t i = 0; i < count; ++i) {
            Slot* slot = core.slots[i].get();
            if (slot->alive)
                slot->fn(args...);
        }
        if (--core.depth == 0 && core.dead > 0)
            core.Compact();
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    // Drops every subscriber (the restart clears long-lived events this way).
    void Clear() { m_core->ClearAll(); }
    bool HasSubscribers() const { return m_core->LiveCount() > 0; }
    size_t SubscriberCount() const { return m_core->LiveCount(); }

private:
    struct Slot {
        uint64_t id;
        Handler fn;
        bool alive;
    };

    struct Core final : detail::EventCoreBase {
        std::vector<std::unique_ptr<Slot>> slots;
        uint64_t nextId = 1;
        int depth = 0;
        size_t dead = 0;

        uint64_t Add(Handler fn)
        {
            uint64_t id = nextId++;
            slots.push_back(std::make_unique<Slot>(Slot{id, std::move(fn), true}));
            return id;
        }
        Slot* Find(uint64_t id) const
        {
            // Ids only grow and slots are appended, so the list is sorted by id.
            auto it = std::lower_bound(slots.begin(), slots.end(), id,
                                       [](const std::unique_ptr<Slot>& s, uint64_t v) { return s->id < v; });
            return it != slots.end() && (*it)->id == id ? it->get() : nullptr;
        }
        void Disconnect(uint64_t id) override
        {
            Slot* s = Find(id);
            if (!s || !s->alive)
                return;
            s->alive = false;
            ++dead;
            if (depth == 0)
                Compact();
        }
        bool IsConnected(uint64_t id) const override
        {
            Slot* s = Find(id);
            return s && s->alive;
        }
        void ClearAll()
        {
            for (auto& s : slots) {
                if (s->alive) {
                    s->alive = false;
                    ++dead;
                }
            }
            if (depth == 0)
                Compact();
        }
        void Compact()
        {
            slots.erase(std::remove_if(slots.begin(), slots.end(), [](const std::unique_ptr<Slot>& s) { return !s->alive; }),
                        slots.end());
            dead = 0;
        }
        size_t LiveCount() const { return slots.size() - dead; }
    };

    std::shared_ptr<Core> m_core;
};

} // namespace engine
