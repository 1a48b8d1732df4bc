#include "picture/vgxload.h"

#include <algorithm>
#include <string>
#include <vector>

#include "picture/adapter.h"
#include "picture/fade.h"
#include "picture/loop_cost.h"
#include "picture/support.h"
#include "picture/vgx_decoder.h"

namespace zk {

namespace {

constexpr std::uint16_t kColours = 16;
constexpr std::uint32_t kPaletteArrayBytes = 50; // 25 words
constexpr std::uint32_t kSingleArrayBytes = 4 * vgx::kPaletteBytes;
constexpr int kFadeOutSteps = 64;
constexpr int kFadeInSteps = 63;

// Far arrays created zero-filled, released when the load ends however it ends.
class FarArrays {
  public:
    explicit FarArrays(Machine& m) : m_(m) { segs_.reserve(8); }
    FarArrays(const FarArrays&) = delete;
    FarArrays& operator=(const FarArrays&) = delete;
    ~FarArrays() {
        for (std::uint16_t seg : segs_) m_.memory.release(seg);
    }
    std::uint16_t create(std::uint32_t bytes) { return segs_.emplace_back(m_.basic.dimFar(bytes)); }

  private:
    Machine& m_;
    std::vector<std::uint16_t> segs_;
};

struct WorkingStorage {
    explicit WorkingStorage(Machine& m) : arrays(m) {}

    FarArrays arrays;
    // Word 1 of the plane buffer (its first element) is at offset 0; word 19201 is spare.
    std::uint16_t plane = arrays.create(2 * (vgx::kPlaneWords + 1));
    std::uint16_t read = arrays.create(vgx::kBlockBytes);
    std::uint16_t filePalette = arrays.create(kPaletteArrayBytes);
    std::uint16_t workPalette = arrays.create(kPaletteArrayBytes);
    std::uint16_t current = arrays.create(kSingleArrayBytes);
    std::uint16_t step = arrays.create(kSingleArrayBytes);

    FadeBuffers fade() const { return {workPalette, current, step}; }
};

// Decoded words go to the plane buffer, written by the decoder itself (the caller charges the
// bytes); a finished plane goes to display memory in one copy under one map mask.
class PlaneWriter final : public VgxDecoder::Sink {
  public:
    PlaneWriter(Machine& m, std::uint16_t planeSeg) : m_(m), seg_(planeSeg) {}

    void store(std::uint32_t index, std::span<const std::uint8_t> words) override {
        m_.memory.copyIn(seg_, offsetOf(index), words);
    }
    void fill(std::uint32_t index, std::uint32_t count, std::uint16_t value) override {
        FillWords(m_, seg_, offsetOf(index), value, std::uint16_t(count));
    }
    std::span<std::uint8_t> planeBytes() override {
        return m_.memory.plainRam(seg_, 0, vgx::kPlaneBytes);
    }
    void planeDone(int plane) override {
        adapter::setMapMask(m_, std::uint8_t(1u << plane));
        FarCopy(m_, seg_, 0, Memory::kDisplaySegment, 0, std::uint16_t(vgx::kPlaneBytes));
    }

  private:
    static std::uint16_t offsetOf(std::uint32_t index) { return std::uint16_t(2 * index); }

    Machine& m_;
    std::uint16_t seg_;
};

void decodePlanes(Machine& m, const WorkingStorage& s, std::int16_t handle, std::int32_t fileSize) {
    PlaneWriter writer(m, s.plane);
    VgxDecoder decoder(writer);
    std::int32_t consumed = vgx::kPaletteBytes;
    while (!decoder.finished()) {
        // A run marker that ended the last block takes its count from the next one at once.
        if (!decoder.awaitingCount() && FileAtEnd(m, handle)) return;
        const std::int32_t wanted = LongMin(vgx::kBlockBytes, fileSize - consumed);
        if (wanted <= 0) return;
        const auto count = std::uint16_t(wanted);
        // Only the bytes this read delivered are decoded, never what an earlier block left.
        const std::uint16_t got = std::min(FileRead(m, handle, s.read, 0, count), count);
        consumed += wanted;
        if (got == 0) return;
        // Decoded where the read put them (a far array is plain RAM), at the cost of copying
        // them out.
        const std::span<const std::uint8_t> bytes = m.memory.plainRam(s.read, 0, got);
        m.memory.chargePlainMove(got);
        const std::uint64_t written = decoder.bytesWritten();
        const std::size_t words = decoder.feed(bytes);
        // What storing and filling those bytes through the bus costs.
        m.clock.charge((decoder.bytesWritten() - written) * m.clock.cost().memoryAccess);
        m.clock.advance(words * wordDecodeCost(m.clock));
    }
}

} // namespace

void VGXLOAD(Machine& m, std::string_view name, std::int16_t transition) {
    WorkingStorage s(m);
    std::int16_t handle = -1;
    FileOpen(m, std::string(name) + ".vgx", handle);
    const std::int32_t fileSize = FileSize(m, handle);

    // What blank and fade-out go to: the colour DAC register 0 has now, in every entry.
    adapter::readDac(m, 0, 1, s.workPalette, 0);
    for (std::uint16_t i = 3; i < vgx::kPaletteBytes; ++i)
        m.memory.write8(s.workPalette, i, m.memory.read8(s.workPalette, std::uint16_t(i % 3)));

    if (transition == 1 || transition == 2) adapter::writeDac(m, 0, kColours, s.workPalette, 0);
    if (transition == 3 || transition == 4) {
        adapter::readDac(m, 0, kColours, s.filePalette, 0);
        Fade(m, s.fade(), s.filePalette, s.workPalette, kFadeOutSteps);
    }

    // A file shorter than its palette leaves the rest of the file palette as it was.
    FileRead(m, handle, s.filePalette, 0, vgx::kPaletteBytes);
    decodePlanes(m, s, handle, fileSize);

    if (transition == 2 || transition == 4)
        Fade(m, s.fade(), s.workPalette, s.filePalette, kFadeInSteps);
    adapter::writeDac(m, 0, kColours, s.filePalette, 0);
    FileClose(m, handle);
}

} // namespace zk
