#pragma once

// What the processor offers beyond the build's baseline. An x86 build carries kernels for
// extensions its compiler flags do not assume (`[[gnu::target]]` functions) and picks one
// when the program runs; elsewhere only the portable kernels exist.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define ZK_X86_KERNELS 1
#endif

namespace zk {

inline bool cpuHasSsse3() {
#ifdef ZK_X86_KERNELS
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
#else
    return false;
#endif
}

inline bool cpuHasAvx2() {
#ifdef ZK_X86_KERNELS
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

} // namespace zk
