#pragma once
// SHA-256 over bytes given piece by piece, through OpenSSL (which uses the
// processor's SHA instructions where it has them).

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

class TjxSha256 {
public:
    TjxSha256();
    ~TjxSha256();
    TjxSha256(const TjxSha256 &) = delete;
    TjxSha256 &operator=(const TjxSha256 &) = delete;

    void Add(QByteArrayView aBytes);
    // The 32 bytes of the digest of what was added; the hash starts anew.
    QByteArray Result();

private:
    struct TContext;
    std::unique_ptr<TContext> fContext;
};
