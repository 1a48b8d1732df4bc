// libFuzzer target for the picture decoder. The input is a whole picture file. It is decoded
// in the loader's blocks of 16384 bytes, again in small blocks (their size taken from the
// first palette byte, so that block ends fall everywhere), and in small blocks into a plane
// buffer the decoder writes itself; all must agree; every operation must stay inside the
// plane; a picture that decodes completely must come back the same through the encoder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "picture/vgx_decoder.h"
#include "picture/vgx_encoder.h"

namespace {

using namespace zk;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_vgx: %s\n", what);
    std::abort();
}

class CheckedPlanes final : public VgxDecoder::Sink {
  public:
    void store(std::uint32_t index, std::span<const std::uint8_t> words) override {
        if (words.size() % 2 != 0) fail("store of a partial word");
        check(index, std::uint32_t(words.size() / 2));
        std::memcpy(current_.data() + 2 * index, words.data(), words.size());
    }
    void fill(std::uint32_t index, std::uint32_t count, std::uint16_t value) override {
        check(index, count);
        if (value != 0x0000 && value != 0xFFFF) fail("fill with a value that is no run");
        std::memset(current_.data() + 2 * index, value & 0xFF, 2 * std::size_t(count));
    }
    void planeDone(int plane) override {
        if (plane != int(planes.size())) fail("planes out of order");
        if (plane >= vgx::kPlanes) fail("a fifth plane");
        planes.push_back(current_);
    }

    // One buffer a plane: blocks of this size are recycled, a picture-sized one would be
    // mapped and unmapped on every run.
    std::vector<std::vector<std::uint8_t>> planes;

  private:
    static void check(std::uint32_t index, std::uint32_t count) {
        if (count == 0) fail("empty operation");
        if (index >= vgx::kPlaneWords || count > vgx::kPlaneWords - index)
            fail("operation past the plane");
    }
    std::vector<std::uint8_t> current_ = std::vector<std::uint8_t>(vgx::kPlaneBytes, 0xEE);
};

// Lends the decoder its plane buffer, which it then writes itself; the buffer is exactly a
// plane, so a store past it is caught.
class LentPlanes final : public VgxDecoder::Sink {
  public:
    void store(std::uint32_t, std::span<const std::uint8_t>) override {
        fail("store into a lent plane");
    }
    void fill(std::uint32_t, std::uint32_t, std::uint16_t) override {
        fail("fill into a lent plane");
    }
    void planeDone(int plane) override {
        if (plane != int(planes.size()) || plane >= vgx::kPlanes) fail("lent planes out of order");
        planes.push_back(current_);
    }
    std::span<std::uint8_t> planeBytes() override { return current_; }

    std::vector<std::vector<std::uint8_t>> planes;

  private:
    std::vector<std::uint8_t> current_ = std::vector<std::uint8_t>(vgx::kPlaneBytes, 0xEE);
};

template <typename Planes = CheckedPlanes>
std::vector<std::vector<std::uint8_t>> decode(std::span<const std::uint8_t> stream,
                                              std::size_t blockBytes) {
    Planes planes;
    VgxDecoder decoder(planes);
    for (std::size_t at = 0; at < stream.size() && !decoder.finished(); at += blockBytes) {
        const auto block = stream.subspan(at, std::min(blockBytes, stream.size() - at));
        const std::size_t words = decoder.feed(block);
        if (words > block.size() / 2) fail("more words interpreted than given");
    }
    if (decoder.finished() != (planes.planes.size() == vgx::kPlanes))
        fail("finished disagrees with the planes delivered");
    return planes.planes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < vgx::kPaletteBytes) return 0;
    const std::span<const std::uint8_t> file(data, size);
    const auto stream = file.subspan(vgx::kPaletteBytes);

    const auto planes = decode(stream, vgx::kBlockBytes);
    const std::size_t smallBlock = 2 * (1 + data[0] % 40);
    if (decode(stream, smallBlock) != planes) fail("block size changed the planes");
    if (decode<LentPlanes>(stream, smallBlock) != planes) fail("a lent plane decoded otherwise");

    // Decoded planes hold no marker words, so the encoder stores them unchanged.
    if (planes.size() != vgx::kPlanes) return 0;
    std::vector<std::uint8_t> picture;
    for (const auto& plane : planes) picture.insert(picture.end(), plane.begin(), plane.end());
    const auto again = EncodeVgx(file.first<vgx::kPaletteBytes>(), picture);
    if (decode(std::span(again).subspan(vgx::kPaletteBytes), vgx::kBlockBytes) != planes)
        fail("encoder round trip changed the planes");
    return 0;
}
