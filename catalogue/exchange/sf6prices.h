#pragma once
// Price access of the SF6 exchange: the lens price rows of one lens by their
// keys (the look-up with creation, through an index built once per lens),
// the coating price rows by their SF6 keys, and how a coating shows in SF6.

#include "catalogue/model/glaspreis.h"
#include "catalogue/model/optionpricegroupmatching.h"
#include "catalogue/types/durchmesser.h"
#include "catalogue/types/enums.h"
#include "catalogue/types/valueroutines.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class Tvsk6DataAdresse;
class Tvsk6DataBeschichtung;
class Tvsk6DataGlas;
class Tvsk6Dataobject;

class TGlaspreisZugriff {
public:
    // Indexes the lens's rows (the last of equal keys wins).
    TGlaspreisZugriff(Tvsk6Dataobject &aRoot, Tvsk6DataGlas &aGlas);
    // Indexes another lens's rows, keeping the table's memory (a large
    // import goes through thousands of lenses); the rows SetPrices left
    // waiting are made first.
    void SetGlas(Tvsk6DataGlas &aGlas);

    // The last row of the keys; with creation a missing row is appended when
    // the lens marks both groups and the catalogue has the delivery range
    // and the price designation; nullptr otherwise.
    Tvsk6DataGlasPreis *Get(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aPreisbezeichnungsId,
                            int aLieferbereich, bool aNeuAnlegen);
    // The price of that row (computed for a formula row); a derived smaller diameter reads its main
    // diameter's row; 0 for a diameter without dm1 or without row.
    double Value(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aPreisbezeichnungsId, int aLieferbereich,
                 bool aNeuAnlegen);

    // The import's way, one price line: for each designation 1 to 5 whose
    // aFilled is set, the row of the keys gets the stored price
    // aPreise[id - 1]. A missing row is one Get would create (none when Get
    // would not); it waits and is made with the others of the lens at
    // MakeRows, SetGlas or Get.
    void SetPrices(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aLieferbereich,
                   const std::array<bool, 6> &aFilled, const std::array<double, 5> &aPreise);
    // Makes the waiting rows in the order SetPrices met them.
    void MakeRows();

private:
    struct TKey {
        qint32 Sph, Cyl, Dm1, Dm2, Lieferbereich, PreisbezeichnungsId;
        bool Elliptisch;
        friend bool operator==(const TKey &a, const TKey &b) = default;
    };
    static TKey Key(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aPreisbezeichnungsId, int aLieferbereich);
    // A key's hash is made of the hash of its line (every key but the
    // designation) and the designation, so a line's keys share the first part.
    static quint64 LineHash(const TKey &aKey);
    static size_t Hash(quint64 aLineHash, int aPreisbezeichnungsId);
    // The place of the key: its slot, or the free slot where it belongs.
    size_t Slot(const TKey &aKey, size_t aHash);
    size_t Slot(const TKey &aKey) { return Slot(aKey, Hash(LineHash(aKey), aKey.PreisbezeichnungsId)); }
    // Takes the free slot for a row; its place, which changes when the table grows.
    size_t Take(size_t aSlot, const TKey &aKey);
    void Grow();
    // Whether a missing row of the keys may be created: the lens marks both
    // groups, the catalogue has the delivery range and the designation.
    bool LineMayCreate(int aSph, int aCyl, int aLieferbereich) const;
    bool DesignationExists(int aPreisbezeichnungsId) const;

    Tvsk6Dataobject &fRoot;
    Tvsk6DataGlas *fGlas;
    // Open addressing (a power of two of slots, at most half taken): one
    // lens's rows without a node per row. A slot is taken when it carries
    // the current round; a new lens starts a round instead of clearing them.
    struct TSlot {
        TKey Key;
        quint32 Round;
        Tvsk6DataGlasPreis *Row; // nullptr while the row waits
        qint32 Waiting;          // 1 + the row's place in fWaiting; 0: none
    };
    bool Taken(const TSlot &aSlot) const { return aSlot.Round == fRound; }
    std::vector<TSlot> fSlots;
    quint32 fRound = 1;
    size_t fCount = 0;
    std::vector<Tvsk6DataGlasPreisListe::TNewRow> fWaiting;
    std::vector<size_t> fWaitingSlots; // the slot of each waiting row
};

class TBeschichtungspreisZugriff {
public:
    explicit TBeschichtungspreisZugriff(Tvsk6DataBeschichtung &aBeschichtung) : fBeschichtung(aBeschichtung) {}

    // The prices of the key's rows for the designations in one comparable
    // text (rows are created when missing and the designation exists).
    QString ZeilenText(const TvskxBeschichtungsPreisSf6Prop &aKey, const QList<int> &aPreisbezeichnungsIds);
    // The price of the row; 0 when there is none.
    double Value(const TvskxBeschichtungsPreisSf6Prop &aKey, int aPreisbezeichnungsId);

private:
    Tvsk6DataBeschichtung &fBeschichtung;
};

// How a coating shows in SF6.
struct TBeschichtungSf6Sicht {
    Tvsk6MaterialSet Materialien;
    // The general lines' kind families (one, unless the lines mixed them).
    QList<TSf6Kindfamilie> Kindfamilien;
    QStringList SonderpreisGlasEdvCodes;
};
// From the coating's price-group matchings (special prices usable for the
// address); a coating without matchings from the values its SF6 import left.
TBeschichtungSf6Sicht Sf6Sicht(const Tvsk6DataBeschichtung &aBeschichtung, Tvsk6DataAdresse *aAdresse);
