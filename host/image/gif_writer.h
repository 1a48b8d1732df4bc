#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "host/image/atomic_file.h"
#include "host/image/changed_pixels.h"
#include "host/image/gif_lzw.h"

namespace zk {

// An animated 16-colour GIF (89a) written frame by frame, looping forever, each frame
// a rectangle laid over the ones before, in which colour kKeep leaves what is there. It grows
// as an AtomicFile in its directory and is renamed into place by close(), so the file is whole
// or absent. Its name is known only then: errors give the reason, for the caller to put after
// the GIF's name.
class GifWriter {
  public:
    using Palette = Palette16;
    static constexpr std::uint8_t kKeep = kKeepPixel; // the transparent entry
    using Rect = ImageRect;

    GifWriter() = default;
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;
    ~GifWriter() { abandon(); }

    bool open(const std::filesystem::path& dir, int width, int height, const Palette& global,
              std::string& error);
    bool isOpen() const { return file_.isOpen(); }
    // Stores `pixels` (rect.width a row) at `rect`, shown for `delayCs` hundredths.
    bool addFrame(std::span<const std::uint8_t> pixels, Rect rect, const Palette& palette,
                  int delayCs, std::string& error);
    // Ends the file with its logical screen `height` rows high (at most the height given to
    // open) and a `comment` (none when empty), and renames it to `path` in the same directory.
    bool close(const std::filesystem::path& path, int height, std::string& error,
               const std::string& comment = {});
    // Drops an unfinished file.
    void abandon();

  private:
    // Writes what is buffered.
    bool flush(std::string& error);
    bool fail(const std::string& why, std::string& error);

    AtomicFile file_;
    GifLzw lzw_;
    std::vector<std::uint8_t> bytes_; // not yet written
    Palette global_{};
    int height_ = 0;
};

} // namespace zk
