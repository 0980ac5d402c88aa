#pragma once
// Small value types shared by the container and its items.

#include <QtGlobal>

// Old connect data of an item: a side of another item (stored as this code).
enum TPmxConnectPosition : quint8 { CpLeft = 0, CpRight = 1, CpTop = 2, CpBottom = 3, CpNone = 4 };

// Stored code of a connect side; codes other than 1..4 read as CpLeft.
inline int ConnectPositionToInteger(TPmxConnectPosition value) { return static_cast<int>(value); }
inline TPmxConnectPosition ConnectPositionFromInteger(int code) {
    return (code >= 1 && code <= 4) ? static_cast<TPmxConnectPosition>(code) : CpLeft;
}

// Page sides over which items may overhang the cut edge.
enum TSchnittmarkenueberhang : quint8 { pmxsuhLeft, pmxsuhTop, pmxsuhRight, pmxsuhBottom };

// A set of page sides held in one byte (bits 1, 2, 4, 8).
class TSchnittmarkenueberhangSet {
public:
    constexpr TSchnittmarkenueberhangSet() = default;
    static constexpr TSchnittmarkenueberhangSet FromByte(quint8 bits) {
        TSchnittmarkenueberhangSet s;
        s.fBits = static_cast<quint8>(bits & 0x0F);
        return s;
    }
    static constexpr TSchnittmarkenueberhangSet All() { return FromByte(0x0F); }
    constexpr quint8 AsByte() const { return fBits; }
    constexpr bool Contains(TSchnittmarkenueberhang side) const { return (fBits & (1u << side)) != 0; }
    constexpr void Include(TSchnittmarkenueberhang side) { fBits = static_cast<quint8>(fBits | (1u << side)); }
    constexpr void Exclude(TSchnittmarkenueberhang side) { fBits = static_cast<quint8>(fBits & ~(1u << side)); }
    constexpr bool IsEmpty() const { return fBits == 0; }
    friend constexpr bool operator==(TSchnittmarkenueberhangSet a, TSchnittmarkenueberhangSet b) {
        return a.fBits == b.fBits;
    }

private:
    quint8 fBits = 0;
};

// The drawing mode passed to every Draw.
enum TPmxDrawType : quint8 { PmxDtAll = 0, PmxDtOnlyColor = 1, PmxDtOnlyBlackRestWhite = 2, PmxDtAusgeblendet = 3 };

// The type of a field of an item, reached by its name.
enum TPmxFieldtype : quint8 {
    FtNone = 0, // not a field of this item
    FTCustom = 1,
    FTPosition = 2, // a position with terms
    FtBoolean = 3,
    FtString = 4,
    FtStrings = 5, // several lines
    Ftfloat = 6,
    FtInteger = 7,
    FtColor = 8,
    FtBitmap = 9,
    FtJpeg = 10,
    FtPNG = 11,
    FtPdf = 12,
    FtMetafile = 13,
};
