#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "picture/vgx_format.h"

namespace zk {

// Decodes the plane stream of a picture file (everything after its palette), fed block by
// block, into operations on a plane buffer of 19200 words. It never hands out an index past
// the plane (a plane whose words run over keeps its first 19200), never looks at a byte it
// was not given, and looks at nothing once the fourth plane is closed.
class VgxDecoder {
  public:
    // Word indexes are 0-based within the plane; `index + count` never passes 19200.
    class Sink {
      public:
        virtual void store(std::uint32_t index, std::span<const std::uint8_t> words) = 0;
        virtual void fill(std::uint32_t index, std::uint32_t count, std::uint16_t value) = 0;
        // The plane buffer holds the whole of plane `plane`.
        virtual void planeDone(int plane) = 0;
        // The plane buffer as 2 x 19200 bytes the decoder may write itself, asked for at the
        // start of each plane: then it makes no store or fill calls. Empty: it makes them.
        virtual std::span<std::uint8_t> planeBytes() { return {}; }

      protected:
        ~Sink() = default;
    };

    explicit VgxDecoder(Sink& sink) : sink_(sink) { startPlane(); }

    // Decodes whole words of `block` (an odd last byte belongs to no word) and returns how
    // many it interpreted. A run marker that is the block's last word takes its count from
    // the first word of the next block.
    std::size_t feed(std::span<const std::uint8_t> block);

    bool finished() const { return plane_ == vgx::kPlanes; }
    bool awaitingCount() const { return pendingRun_ != 0; }
    int plane() const { return plane_; }
    // Bytes stored or filled into the plane buffer so far.
    std::uint64_t bytesWritten() const { return written_; }

  private:
    void literals(const std::uint8_t* words, std::size_t count);
    void run(std::uint16_t marker, std::uint16_t count);
    void endPlane();
    void startPlane();
    std::uint32_t room() const { return vgx::kPlaneWords - index_; }

    Sink& sink_;
    int plane_ = 0;
    std::uint32_t index_ = 0;
    std::uint16_t pendingRun_ = 0;
    std::uint8_t* direct_ = nullptr;
    std::uint64_t written_ = 0;
};

} // namespace zk
