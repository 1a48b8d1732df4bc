#pragma once
// What the vector kernels may use, asked in one place.
//
// At compile time: ZK_CPU_SSE2 is 1 when every processor the build targets has SSE2 (every
// x86-64; 32-bit x86 and WebAssembly only when the build asks for it). A kernel that needs it
// is compiled only then, beside a portable one.
//
// At run time: ZK_CPU_X86_DISPATCH is 1 on x86 with GCC or Clang, where a kernel for a later
// extension is compiled for that extension alone ([[gnu::target]]) and taken only when the
// processor reports it (hasSsse3, hasAvx2, hasAvx512Words, hasAvx512Bytes).

#if defined(__SSE2__)
#define ZK_CPU_SSE2 1
#else
#define ZK_CPU_SSE2 0
#endif

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define ZK_CPU_X86_DISPATCH 1
#else
#define ZK_CPU_X86_DISPATCH 0
#endif

namespace zk::cpu {

inline bool hasSsse3() {
#if ZK_CPU_X86_DISPATCH
    return __builtin_cpu_supports("ssse3");
#else
    return false;
#endif
}

inline bool hasAvx2() {
#if ZK_CPU_X86_DISPATCH
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// AVX-512 on 16-bit lanes: compares (BW) and compression (VBMI2).
inline bool hasAvx512Words() {
#if ZK_CPU_X86_DISPATCH
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2");
#else
    return false;
#endif
}

// AVX-512 byte permutes (VBMI) and byte-masked stores (BW).
inline bool hasAvx512Bytes() {
#if ZK_CPU_X86_DISPATCH
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
#else
    return false;
#endif
}

} // namespace zk::cpu
