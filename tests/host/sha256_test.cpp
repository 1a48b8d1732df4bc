#include <gtest/gtest.h>

#include <string>

#include "host/common/sha256.h"

namespace zk {
namespace {

std::string sha(const std::string& text, std::size_t piece) {
    Sha256 s;
    for (std::size_t i = 0; i < text.size(); i += piece)
        s.add({reinterpret_cast<const std::uint8_t*>(text.data()) + i,
               std::min(piece, text.size() - i)});
    return Sha256::hex(s.finish());
}

TEST(Sha256, GivesTheStandardsDigestsFedInAnyPieces) {
    // FIPS 180-4 examples, and lengths around the block and padding edges.
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1'000'000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [text, digest] : cases)
        for (std::size_t piece :
             {std::size_t(1), std::size_t(63), std::size_t(64), std::size_t(1000)})
            EXPECT_EQ(sha(text, piece), digest) << text.size() << " in " << piece;
}

} // namespace
} // namespace zk
