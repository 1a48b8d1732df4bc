#include "platform/memory.h"

#include <algorithm>
#include <cstring>

#include "platform/error.h"

namespace zk {

namespace {
constexpr std::uint32_t kVgaStart = 0xA0000, kVgaEnd = 0xB0000;
constexpr std::uint32_t kRomStart = 0xC0000;
constexpr std::uint32_t kTickAddr = 0x46C;
constexpr std::uint32_t kKeyPointers = 0x41A; // head and tail words
// Below this lie the vectors and the BIOS data area, whose accesses the BIOS watches.
constexpr std::uint32_t kPlainRamStart = 0x500;
constexpr std::uint32_t kSegmentBytes = 0x10000;

// A move longer than the whole address space can only be a bad count: the run-time refuses
// it rather than wrap round the segment for minutes.
void checkCount(std::uint64_t bytes) {
    if (bytes > Memory::kSize) throw PlatformError(err::kIllegalFunctionCall);
}
} // namespace

Memory::Memory(Clock& clock, Vga& vga) : clock_(clock), vga_(vga), bytes_(kSize, 0) {
    blocks_.push_back({kHeapStart, std::uint32_t(kHeapEnd - kHeapStart), false});
}

std::uint8_t Memory::readLinear(std::uint32_t addr) {
    addr &= kSize - 1;
    clock_.advance(clock_.cost().memoryAccess);
    if (addr >= kVgaStart && addr < kVgaEnd) return vga_.read(std::uint16_t(addr - kVgaStart));
    if (addr - kTickAddr < 4 && watcher_) watcher_->beforeTickRead();
    return bytes_[addr];
}

void Memory::writeLinear(std::uint32_t addr, std::uint8_t v) {
    addr &= kSize - 1;
    clock_.advance(clock_.cost().memoryAccess);
    if (addr >= kVgaStart && addr < kVgaEnd) {
        vga_.write(std::uint16_t(addr - kVgaStart), v);
        return;
    }
    if (addr >= kRomStart) return;
    bytes_[addr] = v;
    if (addr - kKeyPointers < 4 && watcher_) watcher_->afterKeyPointerWrite();
    if (addr >= linear(kTextSegment, 0) && addr < linear(kTextSegment, 0) + 4000)
        vga_.markChanged();
}

std::uint8_t* Memory::ramRange(std::uint16_t seg, std::uint16_t off, std::uint32_t count) {
    if (std::uint64_t(off) + count > kSegmentBytes) return nullptr;
    const std::uint32_t start = linear(seg, off);
    if (start < kPlainRamStart || std::uint64_t(start) + count > kVgaStart) return nullptr;
    return bytes_.data() + start;
}

std::optional<std::uint16_t> Memory::displayRange(std::uint16_t seg, std::uint16_t off,
                                                  std::uint32_t count) const {
    if (std::uint64_t(off) + count > kSegmentBytes) return std::nullopt;
    const std::uint32_t start = linear(seg, off);
    if (start < kVgaStart || std::uint64_t(start) + count > kVgaEnd) return std::nullopt;
    return std::uint16_t(start - kVgaStart);
}

const std::uint8_t* Memory::romRange(std::uint16_t seg, std::uint16_t off,
                                     std::uint32_t count) const {
    if (std::uint64_t(off) + count > kSegmentBytes) return nullptr;
    const std::uint32_t start = linear(seg, off);
    if (start < kRomStart || std::uint64_t(start) + count > kSize) return nullptr;
    return bytes_.data() + start;
}

void Memory::copyOut(std::uint16_t seg, std::uint16_t off, std::span<std::uint8_t> dst) {
    checkCount(dst.size());
    const auto count = std::uint32_t(dst.size());
    const std::uint8_t* p = ramRange(seg, off, count);
    if (!p) p = romRange(seg, off, count); // glyph tables are read in place
    if (p) {
        std::copy_n(p, count, dst.data());
        chargePlainMove(count);
        return;
    }
    if (auto vgaOff = displayRange(seg, off, count)) {
        chargeBytes(count);
        vga_.readBlock(*vgaOff, dst);
        clock_.poll();
        return;
    }
    for (auto& b : dst) b = read8(seg, off++);
}

void Memory::copyIn(std::uint16_t seg, std::uint16_t off, std::span<const std::uint8_t> src) {
    checkCount(src.size());
    const auto count = std::uint32_t(src.size());
    if (std::uint8_t* p = ramRange(seg, off, count)) {
        std::copy_n(src.data(), count, p);
        chargePlainMove(count);
        return;
    }
    if (auto vgaOff = displayRange(seg, off, count)) {
        chargeBytes(count);
        vga_.writeBlock(*vgaOff, src);
        clock_.poll();
        return;
    }
    for (auto b : src) write8(seg, off++, b);
}

void Memory::copy(std::uint16_t srcSeg, std::uint16_t srcOff, std::uint16_t dstSeg,
                  std::uint16_t dstOff, std::uint32_t count) {
    checkCount(count);
    const std::uint8_t* src = ramRange(srcSeg, srcOff, count);
    std::uint8_t* dst = ramRange(dstSeg, dstOff, count);
    // Copying downwards, or without overlap, a forward byte loop is a memmove.
    if (src && dst && (dst <= src || dst >= src + count)) {
        std::memmove(dst, src, count);
        chargeBytes(2 * std::uint64_t(count));
        clock_.poll();
        return;
    }
    if (src) {
        if (auto vgaOff = displayRange(dstSeg, dstOff, count)) {
            chargeBytes(2 * std::uint64_t(count));
            vga_.writeBlock(*vgaOff, std::span(src, count));
            clock_.poll();
            return;
        }
    }
    if (dst) {
        if (auto vgaOff = displayRange(srcSeg, srcOff, count)) {
            chargeBytes(2 * std::uint64_t(count));
            vga_.readBlock(*vgaOff, std::span(dst, count));
            clock_.poll();
            return;
        }
    }
    for (std::uint32_t i = 0; i < count; ++i) write8(dstSeg, dstOff++, read8(srcSeg, srcOff++));
}

void Memory::fillWords(std::uint16_t seg, std::uint16_t off, std::uint16_t value,
                       std::uint32_t count) {
    const std::uint64_t bytes = 2 * std::uint64_t(count);
    checkCount(bytes);
    if (bytes <= kSegmentBytes) {
        if (std::uint8_t* p = ramRange(seg, off, std::uint32_t(bytes))) {
            const auto lo = std::uint8_t(value), hi = std::uint8_t(value >> 8);
            if (lo == hi) {
                std::memset(p, lo, std::size_t(bytes)); // at most a segment
            } else {
                for (std::uint32_t i = 0; i < count; ++i) {
                    p[2 * i] = lo;
                    p[2 * i + 1] = hi;
                }
            }
            chargeBytes(bytes);
            clock_.poll();
            return;
        }
    }
    for (std::uint32_t i = 0; i < count; ++i, off = std::uint16_t(off + 2))
        write16(seg, off, value);
}

void Memory::loadRom(std::uint32_t addr, std::span<const std::uint8_t> bytes) {
    if (addr > kSize || bytes.size() > kSize - addr) throw PlatformError(err::kIllegalFunctionCall);
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + std::ptrdiff_t(addr));
}

std::optional<std::uint16_t> Memory::allocate(std::uint32_t bytes) {
    // In 64 bits: a request near 4 GiB must not round to a single paragraph.
    const std::uint64_t wanted = std::max<std::uint64_t>(1, (std::uint64_t(bytes) + 15) / 16);
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        Block& b = blocks_[i];
        if (b.used || b.paragraphs < wanted) continue;
        const auto need = std::uint32_t(wanted);
        std::uint16_t seg = b.seg;
        if (b.paragraphs > need) {
            Block rest{std::uint16_t(seg + need), b.paragraphs - need, false};
            b.paragraphs = need;
            blocks_.insert(blocks_.begin() + std::ptrdiff_t(i) + 1, rest);
        }
        blocks_[i].used = true;
        // Array creation hands out zeroed storage.
        std::fill_n(bytes_.begin() + std::ptrdiff_t(linear(seg, 0)), std::size_t(need) * 16, 0);
        return seg;
    }
    return std::nullopt;
}

bool Memory::release(std::uint16_t seg) {
    auto it = std::find_if(blocks_.begin(), blocks_.end(),
                           [seg](const Block& b) { return b.seg == seg && b.used; });
    if (it == blocks_.end()) return false;
    it->used = false;
    // Merge with free neighbours.
    if (auto next = it + 1; next != blocks_.end() && !next->used) {
        it->paragraphs += next->paragraphs;
        it = blocks_.erase(next) - 1;
    }
    if (it != blocks_.begin()) {
        auto prev = it - 1;
        if (!prev->used) {
            prev->paragraphs += it->paragraphs;
            blocks_.erase(it);
        }
    }
    return true;
}

std::uint32_t Memory::largestFreeBlock() const {
    std::uint32_t best = 0;
    for (const Block& b : blocks_)
        if (!b.used) best = std::max(best, b.paragraphs * 16);
    return best;
}

std::uint32_t Memory::roomAt(std::uint16_t seg, std::uint16_t off) const {
    std::uint32_t addr = linear(seg, off);
    auto room = [addr](std::uint32_t start, std::uint32_t size) -> std::uint32_t {
        return addr >= start && addr < start + size ? start + size - addr : 0;
    };
    if (std::uint32_t r = room(linear(kDataSegment, 0), 0x10000)) return r;
    for (const Block& b : blocks_)
        if (b.used)
            if (std::uint32_t r = room(linear(b.seg, 0), b.paragraphs * 16)) return r;
    return 0;
}

void Memory::limitHeap(std::uint32_t paragraphs) {
    // Only meaningful before anything is allocated: the heap becomes one smaller block.
    paragraphs = std::min<std::uint32_t>(paragraphs, kHeapEnd - kHeapStart);
    blocks_.assign(1, Block{kHeapStart, paragraphs, false});
}

} // namespace zk
