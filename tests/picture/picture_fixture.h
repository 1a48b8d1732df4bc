#pragma once
#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "picture/vgx_format.h"
#include "platform/machine.h"

namespace zk::test {

using Palette = std::array<std::uint8_t, vgx::kPaletteBytes>;
using Plane = std::vector<std::uint8_t>; // 38400 bytes

// A data directory of its own for each test.
struct TempDir {
    TempDir() {
        std::string name = (std::filesystem::temp_directory_path() / "zk_picture_XXXXXX").string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("no temporary directory");
        path = name;
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// A picture file, word by word.
struct VgxStream {
    std::vector<std::uint8_t> bytes;

    explicit VgxStream(const Palette& palette) : bytes(palette.begin(), palette.end()) {}
    VgxStream& word(std::uint16_t w) {
        bytes.push_back(std::uint8_t(w));
        bytes.push_back(std::uint8_t(w >> 8));
        return *this;
    }
    VgxStream& literals(std::uint32_t count, std::uint16_t first) {
        for (std::uint32_t i = 0; i < count; ++i) word(literalAt(first, i));
        return *this;
    }
    VgxStream& zeroRun(std::uint16_t n) { return word(vgx::kZeroRun).word(n); }
    VgxStream& onesRun(std::uint16_t n) { return word(vgx::kOnesRun).word(n); }
    VgxStream& end() { return word(vgx::kEndOfPlane); }
    VgxStream& emptyPlanes(int n) {
        for (int i = 0; i < n; ++i) end();
        return *this;
    }
    // The i-th of a sequence of literal words that are neither markers nor 0000h/FFFFh.
    static std::uint16_t literalAt(std::uint16_t first, std::uint32_t i) {
        return std::uint16_t(0x0101 + ((first + 7 * i) % 0x1F00));
    }
};

// A palette whose every byte differs from its neighbours, 0-63.
inline Palette distinctPalette(int seed) {
    Palette p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = std::uint8_t((seed + 29 * i) % 64);
    return p;
}

class PictureTest : public ::testing::Test {
  protected:
    PictureTest() { m.basic.screen(12); }

    void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(dir.path / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    Plane plane(int k) const {
        Plane p(vgx::kPlaneBytes);
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = std::uint8_t(m.vga.planes()[i] >> (8 * k));
        return p;
    }
    // Every byte of every plane (the unseen part too) set from a fixed random sequence.
    void scribble(std::uint32_t seed) {
        std::mt19937 gen(seed);
        for (std::size_t i = 0; i < 65536; ++i) m.vga.planes()[i] = std::uint32_t(gen());
    }
    std::vector<std::uint32_t> allPlanes() const {
        return {m.vga.planes(), m.vga.planes() + 65536};
    }

    Palette dac() const {
        Palette p{};
        for (int n = 0; n < 16; ++n)
            for (int c = 0; c < 3; ++c) p[std::size_t(3 * n + c)] = m.vga.dac(n)[std::size_t(c)];
        return p;
    }
    void setDac(const Palette& p) {
        for (int n = 0; n < 16; ++n)
            m.vga.setDac(n, p[std::size_t(3 * n)], p[std::size_t(3 * n + 1)],
                         p[std::size_t(3 * n + 2)]);
    }

    TempDir dir;
    Machine m{MachineConfig{.dataDirs = {dir.path}}};
};

// Word i of a plane image.
inline std::uint16_t wordOf(const Plane& p, std::size_t i) {
    return std::uint16_t(p[2 * i] | (p[2 * i + 1] << 8));
}

} // namespace zk::test
