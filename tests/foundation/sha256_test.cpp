/*
 * Checks the SHA-256 digests of known texts, with two hash objects used again for each case.
 */
#include "foundation/sha256.h"

#include <gtest/gtest.h>

// The standard's vectors, given whole or piece by piece; the hash starts
// anew after each result.
TEST(Sha256, StandardVectorsWholeOrInPieces) {
    const struct {
        QByteArray Text;
        const char *Digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    TjxSha256 whole, pieces;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.constData());
        whole.Add(c.Text);
        EXPECT_EQ(whole.Result().toHex(), QByteArray(c.Digest));
        // The empty text gives no piece at all, so Result is then called without any Add.
        for (qsizetype at = 0; at < c.Text.size(); at += 5) pieces.Add(c.Text.mid(at, 5));
        EXPECT_EQ(pieces.Result().toHex(), QByteArray(c.Digest));
    }
}
