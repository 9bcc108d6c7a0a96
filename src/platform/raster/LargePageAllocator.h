#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace vosk {

// Gives large blocks (2 MB and more) on 2 MB boundaries and asks the kernel to back them with
// huge pages; smaller ones come from the heap as usual. The turning sky (6 MB) is sampled along
// slanting rows every frame, and each of its rows is a page of its own in 4 kB pages: in huge
// pages the sky took 5 to 20 % less time, and its slow frames much less.
template <class T>
struct TLargePageAllocator {
    using value_type = T;
    static constexpr size_t Huge = size_t(2) << 20;

    TLargePageAllocator() = default;
    template <class U>
    TLargePageAllocator(const TLargePageAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        if (bytes < Huge)
            return static_cast<T*>(::operator new(bytes));
        const size_t rounded = (bytes + Huge - 1) / Huge * Huge;
        void* p = std::aligned_alloc(Huge, rounded);
        if (!p)
            throw std::bad_alloc();
        // Only a wish: where huge pages are off, this fails and the block is as any other.
        madvise(p, rounded, MADV_HUGEPAGE);
        return static_cast<T*>(p);
    }

    void deallocate(T* p, size_t n) noexcept
    {
        if (n * sizeof(T) < Huge)
            ::operator delete(p);
        else
            std::free(p);
    }

    template <class U>
    bool operator==(const TLargePageAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace vosk
