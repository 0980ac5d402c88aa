/*
 * Answers the price-list items' lens questions from the catalogue passed in, turning codes into
 * designations and back and filling the value lists. Every function goes straight to the lens list
 * and keeps nothing between calls, so an answer reflects the catalogue as it is at that moment.
 */
#include "designer/vskkatalogwerte.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaswirkung.h"

QString KatalogGlasname(const Tvsk6Dataobject &aKatalog, const QString &aGlascode) {
    return aKatalog.Glasliste().GlasnameByEdvCode(aGlascode, 1, blkLang);
}

// Only one code comes back, so lenses sharing a designation cannot be told apart by it.
QString KatalogGlascode(const Tvsk6Dataobject &aKatalog, const QString &aGlasname) {
    return aKatalog.Glasliste().GlasEdvCodeByName(aGlasname, 1, blkLang);
}

QStringList KatalogGlasnamen(const Tvsk6Dataobject &aKatalog) {
    QStringList namen;
    aKatalog.Glasliste().GlasBezeichnungenToStrings(namen, false);
    return namen;
}

QStringList KatalogGlascodes(const Tvsk6Dataobject &aKatalog) {
    QStringList codes;
    aKatalog.Glasliste().AlleGlasEdvCodesToStrings(codes, false,
                                                   kVsk6AlleMaterialien,
                                                   Tvsk6EinmehrstaerkenSet::All(), QString(), 0, QString());
    return codes;
}

QStringList KatalogGlasdurchmesser(const Tvsk6Dataobject &aKatalog, const QString &aGlascode) {
    QStringList dms;
    // The code may name no lens of this catalogue, so the pointer is tested first.
    if (const Tvsk6DataGlas *glas = aKatalog.Glasliste().GlasObjectByEdvCode(aGlascode, 1))
        glas->WirkungsListe().GlasDruchmesserToStrings(dms, nullptr, 0, false, 0, 0, 0, 0, false, false, false);
    return dms;
}
