#pragma once
#include <filesystem>
#include <span>
#include <string>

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

} // namespace zk
