/*
 * Streams bytes through one OpenSSL digest context: the constructor initialises it, Add feeds it,
 * and Result closes it and readies it for the next message. Any OpenSSL status other than 1
 * becomes an EjxException.
 */
#include "foundation/sha256.h"

#include "foundation/exceptions.h"

#include <openssl/evp.h>

struct TjxSha256::TContext {
    EVP_MD_CTX *Context = EVP_MD_CTX_new();
    ~TContext() { EVP_MD_CTX_free(Context); }
};

namespace {
void Check(int aResult) {
    if (aResult != 1) throw EjxException(QStringLiteral("Die Prüfsumme SHA-256 kann nicht berechnet werden."));
}
} // namespace

TjxSha256::TjxSha256() : fContext(std::make_unique<TContext>()) {
    // A failed allocation leaves a null pointer; the exception is raised before OpenSSL is handed
    // it.
    if (!fContext->Context) Check(0);
    Check(EVP_DigestInit_ex(fContext->Context, EVP_sha256(), nullptr));
}

TjxSha256::~TjxSha256() = default;

void TjxSha256::Add(QByteArrayView aBytes) {
    if (!aBytes.isEmpty()) Check(EVP_DigestUpdate(fContext->Context, aBytes.data(), size_t(aBytes.size())));
}

QByteArray TjxSha256::Result() {
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    Check(EVP_DigestFinal_ex(fContext->Context, reinterpret_cast<unsigned char *>(digest.data()), &length));
    // A finalised context accepts no further updates, so it is initialised again.
    Check(EVP_DigestInit_ex(fContext->Context, EVP_sha256(), nullptr));
    digest.truncate(qsizetype(length));
    return digest;
}
