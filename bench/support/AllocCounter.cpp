#include "support/AllocCounter.hpp"

#include <atomic>
#include <cerrno>
#include <cstddef>

// Every heap allocation is counted where all of them meet: the C heap. The
// C++ `new` family (plain, array, aligned, nothrow) allocates through it, and
// so do SQLite, FreeType, HarfBuzz and the C library's own strdup. Under
// AddressSanitizer, which owns malloc itself, its allocation hook counts the
// same calls instead.

namespace {
std::atomic<uint64_t> g_allocations{0};
inline void CountOne() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
} // namespace

namespace bench {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
} // namespace bench

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZIB_BENCH_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZIB_BENCH_ASAN 1
#endif

#if defined(ZIB_BENCH_ASAN)

extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) { CountOne(); }

#else

// glibc's allocator under its own names: the replacements below count and
// hand on, so pointers stay glibc's (free, malloc_usable_size keep working).
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);

void* malloc(size_t size) noexcept
{
    CountOne();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept
{
    CountOne();
    return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) noexcept
{
    if (size != 0)
        CountOne(); // may move the block: counted like a fresh one
    return __libc_realloc(p, size);
}

void free(void* p) noexcept { __libc_free(p); }

void* memalign(size_t alignment, size_t size) noexcept
{
    CountOne();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    CountOne();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept
{
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    CountOne();
    void* p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(size_t size) noexcept
{
    CountOne();
    return __libc_valloc(size);
}

void* pvalloc(size_t size) noexcept
{
    CountOne();
    return __libc_pvalloc(size);
}
} // extern "C"

#endif
