#include "host/image/changed_pixels.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/cpu_features.h"

#if ZK_CPU_X86_DISPATCH
#include <immintrin.h>
#endif

namespace zk {

namespace {
// Sixteen pixels a step, in the compiler's portable vectors (SSE2 or WebAssembly SIMD where
// the build has them, plain words elsewhere).
using U8x16 = std::uint8_t __attribute__((vector_size(16)));
constexpr int kStep = 16;

U8x16 load(const std::uint8_t* p) {
    U8x16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Which of sixteen bytes are set, as two words in memory order.
struct Mask {
    std::uint64_t low, high;
    explicit Mask(U8x16 v) { std::memcpy(this, &v, sizeof v); }
    bool any() const { return (low | high) != 0; }
    int first() const {
        if constexpr (std::endian::native == std::endian::little)
            return low ? std::countr_zero(low) / 8 : 8 + std::countr_zero(high) / 8;
        return low ? std::countl_zero(low) / 8 : 8 + std::countl_zero(high) / 8;
    }
    int last() const {
        if constexpr (std::endian::native == std::endian::little)
            return high ? 15 - std::countl_zero(high) / 8 : 7 - std::countl_zero(low) / 8;
        return high ? 15 - std::countr_zero(high) / 8 : 7 - std::countr_zero(low) / 8;
    }
};

// 0xFF in each byte where the rows differ.
U8x16 differing(const std::uint8_t* a, const std::uint8_t* b) {
    return U8x16(load(a) != load(b));
}

// How each colour number looks, as a small number: a pixel looks different exactly where
// its number's look before differs from its number's look after.
struct Looks {
    std::array<std::uint8_t, 16> before{}, after{};
    bool byNumber = false; // one palette, no two colours alike: the looks are the numbers
};

Looks looksOf(const Palette16& before, const Palette16& after) {
    Looks looks;
    std::array<Rgb8, 32> seen{};
    std::uint8_t count = 0;
    const auto lookOf = [&](const Rgb8& colour) {
        const auto* found = std::find(seen.data(), seen.data() + count, colour);
        if (found == seen.data() + count) seen[count++] = colour;
        return std::uint8_t(found - seen.data());
    };
    for (std::size_t i = 0; i < 16; ++i) looks.before[i] = lookOf(before[i]);
    for (std::size_t i = 0; i < 16; ++i) looks.after[i] = lookOf(after[i]);
    looks.byNumber = count == 16 && looks.before == looks.after;
    return looks;
}

using Translate = void (*)(const std::uint8_t* in, int count, const std::uint8_t* table,
                           std::uint8_t* out);

void translatePortable(const std::uint8_t* in, int count, const std::uint8_t* table,
                       std::uint8_t* out) {
    for (int x = 0; x < count; ++x) out[x] = table[in[x] & 15];
}

#if ZK_CPU_X86_DISPATCH
[[gnu::target("ssse3")]] void translateSsse3(const std::uint8_t* in, int count,
                                             const std::uint8_t* table, std::uint8_t* out) {
    const __m128i looks = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table));
    const __m128i low = _mm_set1_epi8(15);
    int x = 0;
    for (; x + kStep <= count; x += kStep) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_shuffle_epi8(looks, _mm_and_si128(v, low)));
    }
    translatePortable(in + x, count - x, table, out + x);
}
#endif

Translate translator() {
#if ZK_CPU_X86_DISPATCH
    if (cpu::hasSsse3()) return translateSsse3;
#endif
    return translatePortable;
}

// The first and last column at which two rows of looks differ; false when they are alike.
bool differingSpan(const std::uint8_t* a, const std::uint8_t* b, int width, int& first, int& last) {
    // Most rows are alike: the library's compare, wider than these steps, tells first.
    if (std::memcmp(a, b, std::size_t(width)) == 0) return false;
    const int blocks = width - width % kStep; // whole steps cover [0, blocks)
    int x = 0;
    for (; x < blocks; x += kStep) {
        if (const Mask m(differing(a + x, b + x)); m.any()) {
            first = x + m.first();
            break;
        }
    }
    if (x == blocks) {
        while (a[x] == b[x]) ++x;
        first = x;
    }
    for (last = width - 1; last >= blocks; --last)
        if (a[last] != b[last]) return true;
    for (x = blocks - kStep;; x -= kStep) {
        if (const Mask m(differing(a + x, b + x)); m.any()) {
            last = x + m.last();
            return true;
        }
    }
}

// `now` where the looks differ, kKeepPixel where not.
void keepOrNew(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* now, int count,
               std::uint8_t* out) {
    const U8x16 keep = U8x16{} + kKeepPixel;
    int x = 0;
    for (; x + kStep <= count; x += kStep) {
        const U8x16 differ = differing(a + x, b + x);
        const U8x16 kept = (load(now + x) & differ) | (keep & ~differ);
        std::memcpy(out + x, &kept, sizeof kept);
    }
    for (; x < count; ++x) out[x] = a[x] == b[x] ? kKeepPixel : now[x];
}
} // namespace

ImageRect changedPixels(PaletteImage before, PaletteImage after, int width, int rows,
                        std::vector<std::uint8_t>& pixels) {
    return changedPixels(before, after, width, 0, rows, pixels);
}

ImageRect changedPixels(PaletteImage before, PaletteImage after, int width, int from, int to,
                        std::vector<std::uint8_t>& pixels) {
    const auto row = [width](const PaletteImage& f, int y) {
        return f.pixels.data() + std::size_t(y) * std::size_t(width);
    };
    const Looks looks = looksOf(before.palette, after.palette);
    // With other colours than the numbers tell, rows are turned into looks one at a time.
    std::vector<std::uint8_t> lookedBefore, lookedAfter;
    const Translate translate = looks.byNumber ? nullptr : translator();
    if (!looks.byNumber)
        lookedBefore.resize(std::size_t(width)), lookedAfter.resize(std::size_t(width));
    const auto looksIn = [&](int y, const std::uint8_t*& was, const std::uint8_t*& now) {
        was = row(before, y);
        now = row(after, y);
        if (looks.byNumber) return;
        translate(was, width, looks.before.data(), lookedBefore.data());
        translate(now, width, looks.after.data(), lookedAfter.data());
        was = lookedBefore.data();
        now = lookedAfter.data();
    };

    int top = to, bottom = -1, left = width, right = -1;
    for (int y = from; y < to; ++y) {
        const std::uint8_t *was = nullptr, *now = nullptr;
        looksIn(y, was, now);
        int first = 0, last = 0;
        if (!differingSpan(was, now, width, first, last)) continue;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (bottom < 0) {
        pixels.clear();
        return {};
    }
    const ImageRect rect{left, top, right - left + 1, bottom - top + 1};
    pixels.resize(std::size_t(rect.width) * std::size_t(rect.height)); // all overwritten
    std::uint8_t* out = pixels.data();
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t *was = nullptr, *now = nullptr;
        looksIn(y, was, now);
        keepOrNew(was + left, now + left, row(after, y) + left, rect.width, out);
        out += rect.width;
    }
    return rect;
}

} // namespace zk
