// Run-time statements that are not drawing: memory, files, keys, numbers.
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

std::int32_t roundHalfEven32(double value) {
    return std::int32_t(std::nearbyint(value));
}

std::int16_t roundHalfEven(double value) {
    // The default floating-point rounding mode is to nearest, ties to even.
    double r = std::nearbyint(value);
    if (r < -32768.0 || r > 32767.0) throw PlatformError(6); // Overflow
    return std::int16_t(r);
}

std::string str(long value) {
    // A number prints with a leading space where its sign would stand.
    char buf[24];
    std::snprintf(buf, sizeof buf, value >= 0 ? " %ld" : "%ld", value);
    return buf;
}

void Basic::defSeg(std::optional<std::uint16_t> segment) {
    m_.clock.advance(m_.clock.cost().statement / 4);
    defSeg_ = segment.value_or(Memory::kDataSegment);
}

void Basic::bload(const std::string& name, std::uint16_t offset) {
    m_.clock.advance(m_.clock.cost().statement);
    auto path = m_.dos.find(name);
    if (!path) throw PlatformError(err::kFileNotFound, name, m_.dos.whyNotFound(name));
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path->c_str(), "rb"),
                                                         std::fclose);
    if (!file) {
        const bool denied = errno == EACCES || errno == EPERM;
        throw PlatformError(denied ? err::kPermissionDenied : err::kFileNotFound, name);
    }
    // The header says how much to read: the file's own size never decides what is used.
    std::array<std::uint8_t, 7> header{};
    if (std::fread(header.data(), 1, header.size(), file.get()) != header.size() ||
        header[0] != 0xFD)
        throw PlatformError(err::kBadFileMode, name);
    const std::size_t length = std::size_t(header[5] | (header[6] << 8));
    // Never write past the buffer the image is meant for.
    if (m_.memory.roomAt(defSeg_, offset) < length)
        throw PlatformError(err::kIllegalFunctionCall, name);
    std::vector<std::uint8_t> data;
    try {
        data.resize(length);
    } catch (const std::bad_alloc&) {
        throw PlatformError(err::kOutOfMemory, name);
    }
    if (std::fread(data.data(), 1, length, file.get()) != length)
        throw PlatformError(err::kInputPastEnd, name);
    m_.memory.copyIn(defSeg_, offset, data);
}

std::string Basic::inkey() {
    m_.clock.advance(m_.clock.cost().keyRead);
    const std::uint64_t at = m_.watched() ? m_.clock.now() : 0;
    m_.waitPoint();
    m_.host().beforeKeyRead(m_);
    auto key = m_.bios.takeKey();
    if (m_.watched()) m_.keyRead(at, key ? &*key : nullptr);
    if (!key) return {};
    if (key->ascii == 0 || key->ascii == 0xE0) return std::string{'\0', char(key->scan)};
    return std::string(1, char(key->ascii));
}

void Basic::requireKeySource() const {
    if (!m_.hasHost() && !m_.bios.keyWaiting()) throw NoKeySource();
}

std::string Basic::waitKey() {
    requireKeySource();
    const std::uint64_t cost = m_.clock.cost().keyRead;
    for (;;) {
        if (m_.clock.mode() == Clock::Mode::Virtual && cost > 0 && !m_.bios.keyWaiting()) {
            m_.waitPoint(cost); // as the first read would see it
            const std::uint64_t now = m_.clock.now();
            const std::uint64_t until = m_.host().keysQuietUntil(m_).value_or(0);
            if (until > now + cost) {
                // Each read is charged before the host looks; those landing before `until` idle.
                const std::uint64_t idle = (until - now - 1) / cost;
                const std::uint64_t ran = m_.clock.repeat(idle, cost, 0);
                if (ran > 0) m_.keyReadsSkipped(ran, now + cost);
                if (ran < idle) continue;
            }
        }
        std::string key = inkey();
        if (!key.empty()) return key;
    }
}

float Basic::rnd() {
    m_.clock.advance(m_.clock.cost().rnd);
    rndState_ = (rndState_ * 16598013u + 12820163u) & 0xFFFFFFu;
    return float(rndState_) / 16777216.0f;
}

std::int32_t Basic::fre() const {
    return std::int32_t(m_.memory.largestFreeBlock());
}

std::optional<std::uint16_t> Basic::tryDimFar(std::uint32_t bytes) {
    m_.clock.advance(m_.clock.cost().statement);
    return m_.memory.allocate(bytes);
}

std::uint16_t Basic::dimFar(std::uint32_t bytes) {
    auto seg = tryDimFar(bytes);
    if (!seg) throw PlatformError(err::kOutOfMemory);
    return *seg;
}

void Basic::erase(std::uint16_t segment) {
    m_.clock.advance(m_.clock.cost().statement);
    m_.memory.release(segment);
}

void Basic::end() {
    throw ProgramEnd{0};
}

float Basic::sin(float x) {
    m_.clock.advance(m_.clock.cost().trig);
    return std::sin(x);
}

float Basic::cos(float x) {
    m_.clock.advance(m_.clock.cost().trig);
    return std::cos(x);
}

} // namespace zk
