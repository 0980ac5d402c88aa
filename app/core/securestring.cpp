/*
 * Turns text into Base64 ciphertext and back through OpenSSL's EVP calls. Both directions rebuild
 * the same key and IV from the passphrase in InitStr and then send the bytes through RunCipher,
 * which InitStr also uses to make the IV. The derived key and IV last for one call only.
 */
#include "app/core/securestring.h"

#include "foundation/convert.h"
#include "foundation/cp1252.h"
#include "foundation/exceptions.h"

#include <QByteArray>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <memory>

namespace {

using TKey = std::array<unsigned char, 32>;
using TBlock = std::array<unsigned char, 16>;

struct TCtxFree {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using TCtx = std::unique_ptr<EVP_CIPHER_CTX, TCtxFree>;

void Fail() { throw Exception(QStringLiteral("SecureString -> Verschlüsselung fehlgeschlagen")); }

// Runs the cipher once over the input; the context is freed on every path.
QByteArray RunCipher(const EVP_CIPHER *aCipher, const TKey &aKey, const unsigned char *aIv, const QByteArray &aIn,
                     bool aEncrypt) {
    TCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), aCipher, nullptr, aKey.data(), aIv, aEncrypt ? 1 : 0) != 1) Fail();
    // Without padding, 16 bytes in give 16 bytes out. With it, ECB would append a whole block and
    // the size check in InitStr would fail.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    QByteArray out(aIn.size() + 32, '\0');
    int len = 0;
    int fin = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char *>(aIn.constData()),
                         int(aIn.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + len, &fin) != 1)
        Fail();
    // The buffer was made 32 bytes larger than the input; the zero block, for example, keeps 16 of
    // 48 bytes here.
    out.truncate(len + fin);
    return out;
}

// The destructor also runs when an exception unwinds the caller. OPENSSL_cleanse is used because a
// plain memset on memory about to die may be optimised away.
struct TKeyAndIv {
    TKey Key{};
    TBlock Iv{};
    ~TKeyAndIv() {
        OPENSSL_cleanse(Key.data(), Key.size());
        OPENSSL_cleanse(Iv.data(), Iv.size());
    }
};

// Key from the passphrase's SHA-256; the IV is the zero block enciphered with it.
void InitStr(const QString &aPassphrase, TKeyAndIv &aState) {
    QByteArray pass = StringToCp1252(aPassphrase);
    // The digest is 32 bytes long, which exactly fills TKey and is the key length AES-256 takes.
    SHA256(reinterpret_cast<const unsigned char *>(pass.constData()), size_t(pass.size()), aState.Key.data());
    OPENSSL_cleanse(pass.data(), size_t(pass.size()));
    const QByteArray zero(16, '\0');
    QByteArray iv = RunCipher(EVP_aes_256_ecb(), aState.Key, nullptr, zero, true);
    if (iv.size() != 16) Fail();
    std::copy(iv.cbegin(), iv.cend(), aState.Iv.begin());
}

} // namespace

QString SecureEncryptString(const QString &aText, const QString &aPassphrase) {
    QByteArray plain = jxStringToRawByte(aText);
    TKeyAndIv state;
    InitStr(aPassphrase, state);
    const QByteArray cipher = RunCipher(EVP_aes_256_cfb8(), state.Key, state.Iv.data(), plain, true);
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    return QString::fromLatin1(cipher.toBase64());
}

QString SecureDecryptString(const QString &aText, const QString &aPassphrase) {
    const QByteArray cipher = QByteArray::fromBase64(aText.toLatin1());
    TKeyAndIv state;
    InitStr(aPassphrase, state);
    QByteArray plain = RunCipher(EVP_aes_256_cfb8(), state.Key, state.Iv.data(), cipher, false);
    // The text must be built before the wipe below, since it is made from these bytes.
    const QString result = Cp1252ToString(plain);
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    return result;
}
