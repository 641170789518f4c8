// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Storage that starts as zeros without being written: calloc hands a large
// block over as fresh pages, which the system fills with zeros only when they
// are first touched. A surface's buffer is twice the rows it shows and most of
// it is never drawn, so those pages cost nothing.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace kstv {

template <class T>
struct ZeroedAllocator {
  using value_type = T;

  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }

  // A value-initialised element of fresh storage is its zeros already. A
  // container that shrinks and grows again in the same storage would keep the
  // old values here: give such a buffer a new container (as SurfInit does) or
  // assign the value.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const ZeroedAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace kstv
