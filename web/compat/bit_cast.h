// std::bit_cast for the web build: the libc++ that comes with Debian's
// emscripten (3.1.6) predates it, though its clang has the builtin that
// newer libc++ implements it with. Forced into every file of the web build
// (-include), and only where the library lacks it.
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
