#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/math/Vector2.hpp"

namespace engine {

// A running FNV-1a hash of the values a layout depends on. The layout pass keeps
// the hash of each controller from its last run and lays out again only when it
// differs, so an unchanged screen costs one pass over its controllers' children.
class LayoutHash {
public:
    template <class T>
        requires std::is_integral_v<T>
    void Add(T v)
    {
        Mix(static_cast<uint64_t>(v));
    }
    void Add(const void* p) { Mix(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Add(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Mix(bits);
    }
    void Add(Vector2 v)
    {
        Add(v.x);
        Add(v.y);
    }
    uint64_t value() const { return m_value; }

private:
    void Mix(uint64_t v)
    {
        for (int i = 0; i < 8; ++i) {
            m_value ^= (v >> (i * 8)) & 0xFFu;
            m_value *= 1099511628211ull;
        }
    }

    uint64_t m_value = 14695981039346656037ull;
};

} // namespace engine
