/*
 * Declares an incremental SHA-256 hasher that keeps its running state in the object, so messages
 * hashed side by side need an instance each.
 */
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace zk {

// SHA-256 (FIPS 180-4), fed in pieces.
class Sha256 {
  public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void add(std::span<const std::uint8_t> bytes);
    Digest finish();

    static std::string hex(const Digest& digest);

  private:
    void block(const std::uint8_t* p);

    std::array<std::uint32_t, 8> state_;
    // SHA-256 works on blocks of 64 bytes.
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;
};

} // namespace zk
