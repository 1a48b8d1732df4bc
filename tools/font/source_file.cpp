/*
 * Reads a font source from disk and hands its uncompressed bytes to the parser. Failure comes back
 * as nullopt with a message that starts with the path.
 */
#include "font/source_file.h"

#include <zlib.h>

#include <memory>

namespace zk::font {

namespace {
struct GzCloser {
    void operator()(gzFile f) const { gzclose(f); }
};
} // namespace

std::optional<std::vector<std::uint8_t>> readMaybeGzipped(const std::string& path,
                                                          std::string& error) {
    // gzread passes data that is not gzip-compressed through unchanged.
    std::unique_ptr<gzFile_s, GzCloser> file(gzopen(path.c_str(), "rb"));
    if (!file) {
        error = path + ": cannot open";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    // gzread returns a negative count on error and 0 at the end of the data.
    for (;;) {
        const int n = gzread(file.get(), chunk, sizeof chunk);
        if (n < 0) {
            error = path + ": read failed (damaged compressed data?)";
            return std::nullopt;
        }
        if (n == 0) break;
        // The limit counts inflated bytes and is tested before they are stored, so a small
        // compressed file cannot grow the buffer past it.
        if (bytes.size() + std::size_t(n) > kLargestSourceBytes) {
            error = path + ": larger than " + std::to_string(kLargestSourceBytes >> 20) +
                    " MiB (uncompressed); not a font source";
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

std::optional<SourceFont> loadSourceFont(const std::string& path, std::string& error) {
    auto bytes = readMaybeGzipped(path, error);
    if (!bytes) return std::nullopt;
    // Read errors already carry the path, while the parser knows only bytes, so its reason is
    // collected apart and prefixed here.
    std::string why;
    auto font = parseSourceFont(*bytes, why);
    if (!font) error = path + ": " + why;
    return font;
}

} // namespace zk::font
