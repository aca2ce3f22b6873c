#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by this process so far: every path, the C++ new
// family and the C heap (malloc, calloc, realloc, aligned allocations, and
// what the C library and C libraries allocate through them).
uint64_t AllocationCount();

// Counts allocations over a scope: AllocationScope s; ...; s.Count().
class AllocationScope {
public:
    AllocationScope() : m_start(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - m_start; }

private:
    uint64_t m_start;
};

} // namespace bench
