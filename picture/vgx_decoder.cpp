/*
 * Decodes little-endian words, fed in blocks, into picture planes: literals are copied, a run
 * marker and its count become zeros or ones, and an end marker closes the plane. The position in
 * the plane and a run cut off by a block's end carry over to the next call. Output goes straight
 * into the sink's plane buffer if that is large enough, else through its store and fill calls.
 */
#include "picture/vgx_decoder.h"

#include <algorithm>
#include <cstring>

#include "picture/direct_decode.h"
#include "picture/marker_scan.h"

namespace zk {

namespace {

std::uint16_t wordAt(const std::uint8_t* bytes, std::size_t w) {
    return std::uint16_t(bytes[2 * w] | (bytes[2 * w + 1] << 8));
}

} // namespace

std::size_t VgxDecoder::feed(std::span<const std::uint8_t> block) {
    if (finished()) return 0;
    const std::uint8_t* bytes = block.data();
    const std::size_t words = block.size() / 2;
    std::size_t w = 0;
    // The block before ended on a run marker, so word 0 is its count, even if it looks like a
    // marker.
    if (pendingRun_ != 0 && words > 0) {
        run(pendingRun_, wordAt(bytes, 0));
        pendingRun_ = 0;
        w = 1;
    }
    while (w < words && !finished()) {
        if (direct_) {
            const vgx::DirectDecoded done = vgx::decodeDirect(bytes, w, words, direct_, index_);
            written_ += 2 * std::uint64_t(done.index - index_);
            index_ = done.index;
            w = done.word;
        } else {
            const std::size_t marker = vgx::findMarker(bytes, w, words);
            literals(bytes + 2 * w, marker - w);
            w = marker;
        }
        if (w == words) break;
        const std::uint16_t word = wordAt(bytes, w++);
        if (word == vgx::kEndOfPlane) {
            endPlane();
        } else if (w == words) {
            // The marker itself is kept until its count arrives; no marker is 0, so 0 can mean
            // none pending.
            pendingRun_ = word;
        } else {
            run(word, wordAt(bytes, w++));
        }
    }
    return w;
}

void VgxDecoder::literals(const std::uint8_t* words, std::size_t count) {
    // Words past the plane's end are dropped, though feed still counts them as read.
    const auto kept = std::uint32_t(std::min<std::size_t>(count, room()));
    if (kept == 0) return;
    sink_.store(index_, std::span(words, 2 * std::size_t(kept)));
    index_ += kept;
    written_ += 2 * std::uint64_t(kept);
}

void VgxDecoder::run(std::uint16_t marker, std::uint16_t count) {
    const std::uint32_t kept = std::min<std::uint32_t>(count, room());
    if (kept == 0) return;
    const std::uint16_t value = marker == vgx::kZeroRun ? 0x0000 : 0xFFFF;
    if (direct_)
        std::memset(direct_ + 2 * std::size_t(index_), value & 0xFF, 2 * std::size_t(kept));
    else
        sink_.fill(index_, kept, value);
    index_ += kept;
    written_ += 2 * std::uint64_t(kept);
}

void VgxDecoder::endPlane() {
    // A plane that ends early is filled up with zeros before the sink is told it is done.
    run(vgx::kZeroRun, std::uint16_t(room()));
    sink_.planeDone(plane_);
    ++plane_;
    index_ = 0;
    if (!finished()) startPlane();
}

void VgxDecoder::startPlane() {
    const std::span<std::uint8_t> bytes = sink_.planeBytes();
    direct_ = bytes.size() >= vgx::kPlaneBytes ? bytes.data() : nullptr;
}

} // namespace zk
