/*
 * Composes a catalogue archive in memory from running numbers and feeds it to the importer, so a
 * benchmark needs no catalogue on disk. Members writes the text lines of each member, Member joins
 * and encodes them, and Archive packs the result into a zip held in a byte array. Import reads
 * such an array into a root that the caller has taken from NewRoot. The functions share no state:
 * a caller keeps the archive and the root itself and may reuse one archive for many imports.
 */
#pragma once
// The generated SF6 archive of the catalogue benchmarks: a number of lenses
// with four power ranges and 400 price lines each (five price fields) and 200
// coatings with one price line each; the same archive imported into a root.

#include "catalogue/exchange/sf6files.h"
#include "catalogue/model/dataobject.h"

#include "foundation/cp1252.h"
#include "foundation/ziparchive.h"

#include <QBuffer>
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <memory>

namespace sf6catalogue {

constexpr int kCoatings = 200;
// Must equal the product of the three price loops in Members: 20 sphere groups x 5 cylinder groups
// x 4 diameters. Nothing there is computed from it.
constexpr int kPriceLinesPerLens = 400;

// Code("GL", 7) gives "GL0007". Four digits are a minimum, so a number from 10000 on would
// lengthen the code and shift the columns behind it.
inline QString Code(const char *aPrefix, int aNumber) {
    return QString::fromLatin1(aPrefix) + QStringLiteral("%1").arg(aNumber, 4, 10, QLatin1Char('0'));
}

// Zero(42, 7) gives "0000042". A value wider than aWidth is not cut, so callers keep theirs in
// range, as with l % 1000 for three columns.
inline QString Zero(qint64 aValue, int aWidth) { return QStringLiteral("%1").arg(aValue, aWidth, 10, QLatin1Char('0')); }

// The last line ends in CR LF too. An empty list gives a lone CR LF, which is what the lens
// members hold for aLenses = 0.
inline QByteArray Member(const QStringList &aLines) {
    return StringToCp1252(aLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The archive's members (fixed columns as the exchange format gives them).
inline QMap<QString, QByteArray> Members(int aLenses) {
    QStringList head;
    // Five price fields are declared here, and each lens and coating price line below carries five
    // amounts in that order.
    const char *keys[][2] = {{"version", "6.10.2"}, {"manufacturer-code", "BEN"}, {"manufacturer-subcode", "01"},
                             {"country", "DE"}, {"manufacturer-name", "Benchmark"}, {"pricefield-01", "10"},
                             {"pricefield-02", "20"}, {"pricefield-03", "40"}, {"pricefield-04", "50"},
                             {"pricefield-05", "21"}, {"pricefield-decimals", "0"}};
    // Keys are padded to 30 characters, so the value starts in column 31.
    for (const auto &kv : keys) head << QString::fromLatin1(kv[0]).leftJustified(30) + QString::fromLatin1(kv[1]);
    QStringList types, ranges, prices, options, optionPrices;
    // Each entry is five columns wide, two digits and three blanks, because the columns after it
    // are fixed.
    const QString dms[] = {QStringLiteral("60   "), QStringLiteral("65   "), QStringLiteral("70   "),
                           QStringLiteral("75   ")};
    for (int l = 0; l < aLenses; ++l) {
        const QString code = Code("GL", l);
        types << code + QStringLiteral("Glas %1").arg(l).leftJustified(40) + QStringLiteral("20240101        0") +
                     QStringLiteral("0100100021500013205800000000000000000000000000000000000") + Zero(l % 1000, 3) +
                     QStringLiteral("Kurz").leftJustified(15) + QStringLiteral("    0000000");
        for (const QString &dm : dms)
            ranges << code + dm +
                          QStringLiteral("-0800+06000000040000010000000000000004                              0    "
                                         "                0000 10100000  004400");
        for (int sph = 0; sph < 20; ++sph)
            for (int cyl = 0; cyl < 5; ++cyl)
                for (const QString &dm : dms) {
                    // Lens 3, sphere group 2, cylinder group 1 give 1024 and the prices 1024,
                    // 2048, 512, 1031 and 3072. The diameter has no part in it, so four
                    // neighbouring lines share their prices; p / 2 drops a half.
                    const qint64 p = 1000 + l + sph * 10 + cyl;
                    prices << code + dm + Zero(sph, 2) + Zero(cyl, 2) + QStringLiteral("000") + Zero(p, 7) +
                                  Zero(p * 2, 7) + Zero(p / 2, 7) + Zero(p + 7, 7) + Zero(p * 3, 7);
                }
    }
    for (int c = 0; c < kCoatings; ++c) {
        const QString code = Code("CO", c);
        options << code + QStringLiteral("Schicht %1").arg(c).leftJustified(40) +
                       QStringLiteral("20240101        01111800110000000000000001000000000000000-1000+08005080") +
                       Zero(c % 1000, 3) + QStringLiteral("Kurz").leftJustified(15) + QStringLiteral("00000") +
                       QStringLiteral("Gruppe").leftJustified(40) + QStringLiteral("000");
        optionPrices << code + QStringLiteral("      001111") + Zero(2500 + c, 7) + Zero(4900 + c, 7) +
                            Zero(1250, 7) + Zero(5000, 7) + Zero(200, 7);
    }
    // A QMap iterates by key, so Archive stores the members by name, LensPrice.Dat before
    // LensType.Dat, whatever the order of insertion here.
    QMap<QString, QByteArray> members;
    members.insert(QStringLiteral("Head.dat"), Member(head));
    members.insert(QStringLiteral("LensType.Dat"), Member(types));
    members.insert(QStringLiteral("LensRange.Dat"), Member(ranges));
    members.insert(QStringLiteral("LensPrice.Dat"), Member(prices));
    members.insert(QStringLiteral("Options.Dat"), Member(options));
    members.insert(QStringLiteral("OptionsPrice.Dat"), Member(optionPrices));
    return members;
}

inline QByteArray Archive(int aLenses) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TZipArchive archive;
    archive.Open(&buffer, TZipMode::zmWrite);
    const QMap<QString, QByteArray> members = Members(aLenses);
    for (auto it = members.begin(); it != members.end(); ++it) archive.Add(it.value(), it.key());
    // Close comes before the buffer is read: a zip ends with its central directory, and without
    // that the bytes are no complete archive.
    archive.Close();
    return buffer.data();
}

// The caller owns the root. Import neither makes nor clears one itself, so a run that has to start
// empty takes a new root.
inline std::unique_ptr<Tvsk6Dataobject> NewRoot() {
    auto root = std::make_unique<Tvsk6Dataobject>();
    root->SetProgrammVersion(QStringLiteral("bench"));
    root->ClearData(true);
    return root;
}

inline bool Import(Tvsk6Dataobject &aRoot, const QByteArray &aArchive) {
    // QBuffer wants a pointer to a non-const array. The copy shares its data with aArchive, and
    // since the buffer is opened read-only the bytes are not duplicated.
    QByteArray bytes = aArchive;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QStringList errors;
    const bool ok = TSf6Files::LoadSf6ZIPStreamToDataobject(aRoot, buffer, &errors);
    // The messages are printed on failure alone; the caller still has to check the result.
    if (!ok) std::fprintf(stderr, "%s\n", qPrintable(errors.join(u'\n')));
    return ok;
}

inline double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace sf6catalogue
