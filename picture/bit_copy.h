#pragma once
#include <cstring>
#include <type_traits>

namespace zk {

// The bits of `from` as a `To`. Not every standard library we build with has std::bit_cast;
// the copy compiles to a plain move.
template <typename To, typename From>
To bitCopy(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

} // namespace zk
