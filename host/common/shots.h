#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "host/common/numbered_file.h"
#include "host/image/png_encode.h"

namespace zk {

class Machine;

// Writes DIR/NAME.png (a palette image of the screen) and, in text mode, DIR/NAME.txt, each
// whole or not at all. Returns false with a message naming the file when one cannot be
// written. The directory must exist (prepareOutputDir). `texts` go into the PNG.
bool writeShot(const Machine& m, const std::filesystem::path& dir, const std::string& name,
               std::string& error, std::span<const PngText> texts = {});
std::string shotName(int index); // 000, 001, ...
// Writes the screen as a palette PNG at `path`, whole or not at all.
bool writeScreenPng(const Machine& m, const std::filesystem::path& path, std::string& error,
                    std::span<const PngText> texts = {});

// A screenshot the viewer asks for (Ctrl+F5): DIR/zelkor-NNN.png, numbered on from the
// highest there and never over a file. The path written, or nullopt with `error`.
inline constexpr NumberedName kScreenshotName{"zelkor-", ".png"};
std::optional<std::filesystem::path> writeScreenshot(const Machine& m,
                                                     const std::filesystem::path& dir,
                                                     std::string& error,
                                                     std::span<const PngText> texts = {});
// A journal the viewer saves (Ctrl+S), numbered the same way.
inline constexpr NumberedName kJournalName{"zelkor-", ".keys"};

} // namespace zk
