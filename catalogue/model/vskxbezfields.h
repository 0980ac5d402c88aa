#pragma once
// Field-table entries for numbered designations: one element per designation
// number 1..10 of a TBezeichnungData member (or of one side of a
// TBezeichnungDataLangKurz member), each a text left out when empty.
//
//   VSKX_BEZ_FIELDS(&Tvsk6DataFoo::fEDVCode, "EDV")          EDV1 .. EDV10
//   VSKX_BEZ_FIELDS_00(&Tvsk6DataFoo::fBezeichnung, "BEZ")   BEZ01 .. BEZ10
//   VSKX_BEZ_LK_FIELDS(&Tvsk6DataFoo::fBezeichnung, blkKurz, "KB")   KB1 .. KB10

#include "catalogue/model/vskxfields.h"

#include "catalogue/types/bezeichnung.h"

namespace vskx_detail {
template <auto M, int LK>
QString &BezeichnungText(TVskxNode &aNode, int aNr) {
    if constexpr (LK < 0)
        return Member<M>(aNode).Value[aNr];
    else
        return Member<M>(aNode).LangKurz[LK].Value[aNr];
}
template <auto M, int LK>
const QString &BezeichnungText(const TVskxNode &aNode, int aNr) {
    if constexpr (LK < 0)
        return Member<M>(aNode).Value[aNr];
    else
        return Member<M>(aNode).LangKurz[LK].Value[aNr];
}
} // namespace vskx_detail

// Designation number N (1..10); LK is -1 for a TBezeichnungData member, else
// the TBezeichnungLangKurz side of a TBezeichnungDataLangKurz member.
template <auto M, int N, int LK = -1>
TVskxField VskxBezeichnung(const char *aName) {
    static_assert(N >= 1 && N <= 10);
    TVskxField f;
    f.Name = aName;
    f.Read = [](TVskxNode &n, const QString &t) { vskx_detail::BezeichnungText<M, LK>(n, N) = t; };
    f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &field) {
        w.Text(field.Name, vskx_detail::BezeichnungText<M, LK>(n, N), true);
    };
    return f;
}

#define VSKX_BEZ_FIELDS_LK_(M, LK, P, S1, S2, S3, S4, S5, S6, S7, S8, S9, S10)                                   \
    VskxBezeichnung<M, 1, LK>(P S1), VskxBezeichnung<M, 2, LK>(P S2), VskxBezeichnung<M, 3, LK>(P S3),             \
        VskxBezeichnung<M, 4, LK>(P S4), VskxBezeichnung<M, 5, LK>(P S5), VskxBezeichnung<M, 6, LK>(P S6),         \
        VskxBezeichnung<M, 7, LK>(P S7), VskxBezeichnung<M, 8, LK>(P S8), VskxBezeichnung<M, 9, LK>(P S9),         \
        VskxBezeichnung<M, 10, LK>(P S10)

// Prefix + 1 .. 10.
#define VSKX_BEZ_FIELDS(M, Prefix)                                                                               \
    VSKX_BEZ_FIELDS_LK_(M, -1, Prefix, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10")
// Prefix + 01 .. 10.
#define VSKX_BEZ_FIELDS_00(M, Prefix)                                                                            \
    VSKX_BEZ_FIELDS_LK_(M, -1, Prefix, "01", "02", "03", "04", "05", "06", "07", "08", "09", "10")
// Prefix + 1 .. 10 of one side of a long/short designation.
#define VSKX_BEZ_LK_FIELDS(M, LK, Prefix)                                                                        \
    VSKX_BEZ_FIELDS_LK_(M, LK, Prefix, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10")

#define VSKX_BEZ_LK_PAIR_(M, N, S, PL, PK) VskxBezeichnung<M, N, blkLang>(PL S), VskxBezeichnung<M, N, blkKurz>(PK S)
// Long and short designations interleaved: PL01, PK01, PL02, PK02, ..., PL10, PK10.
#define VSKX_BEZ_LK_FIELDS_00_INTERLEAVED(M, PL, PK)                                                             \
    VSKX_BEZ_LK_PAIR_(M, 1, "01", PL, PK), VSKX_BEZ_LK_PAIR_(M, 2, "02", PL, PK),                                \
        VSKX_BEZ_LK_PAIR_(M, 3, "03", PL, PK), VSKX_BEZ_LK_PAIR_(M, 4, "04", PL, PK),                            \
        VSKX_BEZ_LK_PAIR_(M, 5, "05", PL, PK), VSKX_BEZ_LK_PAIR_(M, 6, "06", PL, PK),                            \
        VSKX_BEZ_LK_PAIR_(M, 7, "07", PL, PK), VSKX_BEZ_LK_PAIR_(M, 8, "08", PL, PK),                            \
        VSKX_BEZ_LK_PAIR_(M, 9, "09", PL, PK), VSKX_BEZ_LK_PAIR_(M, 10, "10", PL, PK)
