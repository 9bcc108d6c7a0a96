#pragma once

// Counts every allocation made through the global operator new, so that a test can show a
// piece of frame-loop code allocates nothing. It replaces the global operator new and delete:
// include it in exactly one source file of a test binary (a second one fails to link).

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace vosk::test {

inline std::atomic<long> AllocationsMade { 0 };

// The allocations made while Fn runs.
template <class Fn>
long AllocationsDuring(Fn&& fn)
{
    const long before = AllocationsMade.load();
    fn();
    return AllocationsMade.load() - before;
}

} // namespace vosk::test

// Kept out of line: inlined, the compiler would see a pointer from operator new freed with
// free and warn at every delete of this file.
__attribute__((noinline)) void* operator new(std::size_t size)
{
    ++vosk::test::AllocationsMade;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

__attribute__((noinline)) void* operator new[](std::size_t size)
{
    return operator new(size);
}

__attribute__((noinline)) void operator delete(void* p) noexcept
{
    std::free(p);
}

__attribute__((noinline)) void operator delete[](void* p) noexcept
{
    std::free(p);
}

__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
