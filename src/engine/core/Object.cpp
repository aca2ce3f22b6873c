/*
 * Keeps each object's RefBlock pointing at the object while it is usable and at null once it is
 * marked destroyed or deleted.
 */
#include "engine/core/Object.hpp"

namespace engine {

thread_local const CloneMap* CloneMap::s_active = nullptr;

Object::~Object()
{
    if (m_block) {
        m_block->target = nullptr;
        detail::Release(m_block);
    }
}

RefBlock* Object::AcquireBlock()
{
    if (!m_block) {
        m_block = new RefBlock;
        m_block->target = m_destroyed ? nullptr : this;
        // This first count is the object's own, given back in its destructor.
        m_block->refs = 1;
    }
    return m_block;
}

void Object::AdoptBlock(RefBlock* block)
{
    if (m_block == block)
        return;
    // Holders of the replaced block read null from here on.
    if (m_block) {
        m_block->target = nullptr;
        detail::Release(m_block);
    }
    m_block = block;
    detail::Retain(m_block);
    m_block->target = m_destroyed ? nullptr : this;
}

void Object::MarkDestroyed()
{
    m_destroyed = true;
    if (m_block)
        m_block->target = nullptr;
}

} // namespace engine
