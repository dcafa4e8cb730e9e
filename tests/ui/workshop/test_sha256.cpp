/*
 * Compares the SHA-256 code with known digests, first through the one-call sha256Hex and then
 * through a Sha256 object fed piece by piece. Both ways must give the same digest for a million
 * letters, wherever the input is split.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/sha256.h"

namespace {
// The message is a std::string so that its length can be built, as in std::string(55, 'a').
struct Vector {
    std::string message;
    const char* hex;
};

// The standard's examples, and lengths around the padding's edges (a length
// of 56 bytes or more spills the length field into another block).
const Vector kVectors[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {std::string(57, 'a'), "f13b2d724659eb3bf47f2dd6af1accc87b81f09f59f2b75e5c0bed6589dfe8c6"},
    {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
    {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
    {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
    {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
    {"pw", "30c952fab122c3f9759f02a6d95c3758b246b4fee239957b2d4fee46e26170c4"},
};
}  // namespace

TEST(Sha256, StandardVectorsAndPaddingEdges) {
    for (const Vector& v : kVectors) EXPECT_EQ(sha256Hex(v.message), v.hex) << v.message.size() << " bytes";
}

TEST(Sha256, OneMillionAInPiecesOfEverySize) {
    const char* const expected = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
    EXPECT_EQ(sha256Hex(std::string(1000000, 'a')), expected);
    // Fed in uneven pieces, so the buffer fills, empties and is bypassed.
    const std::string chunk(1000, 'a');
    Sha256 h;
    size_t fed = 0;
    // The piece length runs from 1 to 200 and starts again at 1. One round feeds 20100 bytes, and
    // the chunk of 1000 covers the longest piece.
    for (size_t piece = 1; fed < 1000000; piece = piece % 200 + 1) {
        // The last piece is cut to what is left: after 49 rounds and the pieces 1 to 173, 49 bytes
        // remain where 174 were due.
        const size_t n = std::min(piece, 1000000 - fed);
        h.update(chunk.data(), n);
        fed += n;
    }
    std::string hex;
    for (unsigned b : h.finish()) {
        static const char* const digits = "0123456789abcdef";
        // The high half comes first: the byte 0xcd gives 'c', then 'd'.
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    EXPECT_EQ(hex, expected);
}
