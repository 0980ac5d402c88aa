#pragma once
// Price access of the SF6 exchange: the lens price rows of one lens by their
// keys (the look-up with creation, through an index built once per lens),
// the coating price rows by their SF6 keys, and how a coating shows in SF6.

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
class Tvsk6DataGlasPreis;
class Tvsk6Dataobject;

class TGlaspreisZugriff {
public:
    // Indexes the lens's rows (the last of equal keys wins).
    TGlaspreisZugriff(Tvsk6Dataobject &aRoot, Tvsk6DataGlas &aGlas);
    // Indexes another lens's rows, keeping the table's memory (a large
    // import goes through thousands of lenses).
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

private:
    struct TKey {
        int Sph, Cyl, Dm1, Dm2, PreisbezeichnungsId, Lieferbereich;
        bool Elliptisch;
        friend bool operator==(const TKey &a, const TKey &b) = default;
    };
    static size_t Hash(const TKey &aKey);
    static TKey Key(int aSph, int aCyl, const Tvsk6Durchmesser &aDm, int aPreisbezeichnungsId, int aLieferbereich);
    // The slot of the key: its row, or the free slot where it belongs.
    Tvsk6DataGlasPreis *&Slot(const TKey &aKey);
    void Grow();

    Tvsk6Dataobject &fRoot;
    Tvsk6DataGlas *fGlas;
    // Open addressing (a power of two of slots, at most half taken): one
    // lens's rows without a node per row.
    struct TSlot {
        TKey Key;
        Tvsk6DataGlasPreis *Row; // nullptr: free
    };
    std::vector<TSlot> fSlots;
    size_t fCount = 0;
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
