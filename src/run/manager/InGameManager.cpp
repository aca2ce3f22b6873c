#include "run/manager/InGameManager.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"

namespace zib {

namespace {

engine::Ref<InGameManager>& InstanceSlot()
{
    static engine::Ref<InGameManager> s_instance;
    return s_instance;
}

} // namespace

InGameManager::~InGameManager() = default;

InGameManager* InGameManager::Instance()
{
    return InstanceSlot().get();
}

void InGameManager::RegisterInstance()
{
    if (!InstanceSlot())
        InstanceSlot() = this;
}

void InGameManager::UnregisterInstance()
{
    if (InstanceSlot().get() == this)
        InstanceSlot() = nullptr;
}

void InGameManager::SetState(STATE s)
{
    m_state = s;
    const uint64_t generation = ++m_stateGeneration;
    if (engine::GameObject* root = gameObject())
        Broadcast(root, s, generation);
}

// Handlers may activate, hide, create or destroy objects while the broadcast runs, so each level is taken as a
// list of references when it is reached and each entry is checked again when its turn comes.
void InGameManager::Broadcast(engine::GameObject* go, STATE s, uint64_t generation)
{
    std::vector<engine::Ref<engine::Component>> components;
    components.reserve(go->components().size());
    for (const auto& c : go->components())
        if (dynamic_cast<IStateReceiver*>(c.get()))
            components.emplace_back(c.get());
    for (const auto& ref : components) {
        engine::Component* c = ref.get();
        if (!c || c->IsDestroyed())
            continue;
        // The root's own components always hear it; below the root an object must be active when visited.
        if (go != gameObject() && !go->activeInHierarchy())
            return;
        dynamic_cast<IStateReceiver*>(c)->OnStateChanged(s);
        if (generation != m_stateGeneration)
            return;
    }

    std::vector<engine::Ref<engine::GameObject>> children;
    children.reserve(go->children().size());
    for (const auto& child : go->children())
        children.emplace_back(child.get());
    for (const auto& ref : children) {
        engine::GameObject* child = ref.get();
        if (!child || child->IsDestroyed() || child->parent() != go || !child->activeInHierarchy())
            continue;
        Broadcast(child, s, generation);
        if (generation != m_stateGeneration)
            return;
    }
}

} // namespace zib
