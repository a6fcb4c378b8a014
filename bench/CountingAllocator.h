#pragma once
// Counts the program's heap allocations, so that a benchmark can report how many one
// iteration makes. Include it in exactly one source of a benchmark program: it replaces
// the global operator new and delete.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long long> allocations{0};
inline long long Allocations() { return allocations.load(std::memory_order_relaxed); }

}  // namespace bench

// Not inlined: the compiler would otherwise see a pointer from operator new reach free()
// and warn of a mismatch that is none here.
[[gnu::noinline]] void* operator new(std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return ::operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
