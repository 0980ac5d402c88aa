/*
 * Looks up lens names, codes and diameters in the lens list of a catalogue. The name and code
 * lookups pass the same designation number 1 and the same language, so both directions work on the
 * same text.
 */
#include "designer/cataloguevalues.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaswirkung.h"

QString CatalogueLensName(const Tvsk6Dataobject &aCatalogue, const QString &aGlascode) {
    return aCatalogue.Glasliste().GlasnameByEdvCode(aGlascode, 1, blkLang);
}

QString CatalogueLensCode(const Tvsk6Dataobject &aCatalogue, const QString &aLensName) {
    return aCatalogue.Glasliste().GlasEdvCodeByName(aLensName, 1, blkLang);
}

QStringList CatalogueLensNames(const Tvsk6Dataobject &aCatalogue) {
    QStringList names;
    aCatalogue.Glasliste().GlasBezeichnungenToStrings(names, false);
    return names;
}

QStringList CatalogueLensCodes(const Tvsk6Dataobject &aCatalogue) {
    QStringList codes;
    aCatalogue.Glasliste().AlleGlasEdvCodesToStrings(codes, false,
                                                   kVsk6AlleMaterialien,
                                                   Tvsk6EinmehrstaerkenSet::All(), QString(), 0, QString());
    return codes;
}

QStringList CatalogueLensDiameters(const Tvsk6Dataobject &aCatalogue, const QString &aGlascode) {
    QStringList dms;
    // The power ranges belong to the lens object, so they are reached only after the pointer is
    // tested; a null pointer leaves dms empty.
    if (const Tvsk6DataGlas *glas = aCatalogue.Glasliste().GlasObjectByEdvCode(aGlascode, 1))
        glas->WirkungsListe().GlasDruchmesserToStrings(dms, nullptr, 0, false, 0, 0, 0, 0, false, false, false);
    return dms;
}
