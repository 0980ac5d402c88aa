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
    // import goes through thousands of lenses); the rows SetPrice left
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

    // The import's way: the row of the keys gets the stored price. A missing
    // row is one Get would create (false when it would not); it waits and is
    // made with the others of the lens at MakeRows, SetGlas or Get.
    bool SetPrice(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aPreisbezeichnungsId, int aLieferbereich,
                  double aPreis);
    // Makes the waiting rows in the order SetPrice met them.
    void MakeRows();

private:
    struct TKey {
        int Sph, Cyl, Dm1, Dm2, PreisbezeichnungsId, Lieferbereich;
        bool Elliptisch;
        friend bool operator==(const TKey &a, const TKey &b) = default;
    };
    static size_t Hash(const TKey &aKey);
    static TKey Key(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aPreisbezeichnungsId, int aLieferbereich);
    struct TSlot;
    // The slot of the key: its row, or the free slot where it belongs.
    TSlot &Slot(const TKey &aKey);
    // Whether another row may join without growing the table first.
    bool Room() const { return (fCount + 1) * 2 <= fSlots.size(); }
    void Grow();
    // Whether Get may create a row of the keys.
    bool MayCreate(int aSph, int aCyl, int aPreisbezeichnungsId, int aLieferbereich) const;

    Tvsk6Dataobject &fRoot;
    Tvsk6DataGlas *fGlas;
    // Open addressing (a power of two of slots, at most half taken): one
    // lens's rows without a node per row.
    struct TSlot {
        TKey Key;
        Tvsk6DataGlasPreis *Row; // nullptr: free unless Waiting
        qint32 Waiting;          // 1 + the row's place in fWaiting; 0: none
        bool Taken() const { return Row || Waiting; }
    };
    std::vector<TSlot> fSlots;
    size_t fCount = 0;
    std::vector<Tvsk6DataGlasPreisListe::TNewRow> fWaiting;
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
