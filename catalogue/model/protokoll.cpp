/*
 * Fills, resets and serialises entries of the change log. Both ways of adding an entry end in the
 * parameterless AddProtokoll, so the root is marked as changed whichever one a caller or the XML
 * reader uses.
 */
#include "catalogue/model/protokoll.h"

#include "catalogue/model/dataobject.h"
#include "catalogue/model/services.h"

void Tvsk6DataProtokoll::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fItemObjectId = 0;
    FDatum = 0;
    FBeschreibung.clear();
    FBenutzer.clear();
}

const TVskxFieldTable &Tvsk6DataProtokoll::XmlFields() const {
    // Built once, on the first call, and shared by all entries; it extends the base class's table.
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxInt<&Tvsk6DataProtokoll::fItemObjectId>("O"),
                                           VskxDate<&Tvsk6DataProtokoll::FDatum>("D", TVskxDateForm::Seconds),
                                           VskxText<&Tvsk6DataProtokoll::FBeschreibung>("B", true),
                                           VskxText<&Tvsk6DataProtokoll::FBenutzer>("U", true),
                                       });
    return table;
}

Tvsk6DataProtokoll *Tvsk6DataProtokollliste::AddProtokoll() {
    Tvsk6DataProtokoll *entry = AddNew();
    if (Tvsk6Dataobject *root = Rootvsk6Dataobject()) root->SetDataChanged(true);
    return entry;
}

Tvsk6DataProtokoll *Tvsk6DataProtokollliste::AddProtokoll(qint64 aItemObjectID, const QString &aBeschreibung,
                                                         const QString &aBenutzer, TDateTime aDatum) {
    // The catalogue is marked as changed inside this call, while the four fields are still unset.
    Tvsk6DataProtokoll *entry = AddProtokoll();
    entry->SetItemObjectId(aItemObjectID);
    entry->SetBeschreibung(aBeschreibung);
    entry->SetBenutzer(aBenutzer.isEmpty() ? QStringLiteral("Der Benutzer") : aBenutzer);
    // Exactly 0 means no time given, the same value ClearData leaves in FDatum.
    entry->SetDatum(aDatum == 0 ? VskxNow() : aDatum);
    return entry;
}
