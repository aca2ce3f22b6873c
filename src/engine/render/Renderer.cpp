/*
 * Keeps a renderer listed in a RenderWorld from OnEnable until OnDisable or destruction, and
 * switches whole subtrees on or off by recursion.
 */
#include "engine/render/Renderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderWorld.hpp"

namespace engine {

Renderer::~Renderer()
{
    if (m_world)
        m_world->Remove(this);
}

void Renderer::OnEnable()
{
    // Remembered so that removal reaches the same world even if another runtime is current by
    // then.
    m_world = &RenderWorld::Current();
    m_world->Add(this);
}

void Renderer::OnDisable()
{
    if (m_world)
        m_world->Remove(this);
    m_world = nullptr;
}

void Renderer::SetEnabledBelow(GameObject* root, bool enabled, bool includeInactive)
{
    if (!root || (!includeInactive && !root->activeInHierarchy()))
        return;
    for (const auto& c : root->components())
        if (!c->IsDestroyed())
            if (auto* r = dynamic_cast<Renderer*>(c.get()))
                r->SetEnabled(enabled);
    for (const auto& child : root->children())
        SetEnabledBelow(child.get(), enabled, includeInactive);
}

} // namespace engine
