/*
 * Checks the variables of the designer: a fixed table of reserved words, each with a text and an
 * identifier, and a list of variables with id, name and value. The list also holds a value for
 * each reserved word, and one lookup serves both kinds: it takes a text and tries it as a reserved
 * identifier, then as the id of a variable. Saving covers the variables but not the reserved
 * values. Lookups that find nothing return an empty result, whereas a bad enumerator given to the
 * table, an exhausted id range or a foreign entry in a record raises an exception.
 */
#include "designer/variables.h"

#include "designer/baseobject.h"
#include "designer/reservedwords.h"

#include "designer_testutil.h"
#include "support/testutil.h"

#include "Pmx/classregistry.h"
#include "foundation/exceptions.h"

#include <gtest/gtest.h>

#include <limits>

using W = TVsk6DesignerVariableReservierteWoerter;

TEST(ReservedWords, LookUpsByTextAndIdentifier) {
    EXPECT_EQ(W::StringFromType(gdrwNichtDefiniert), QString());
    EXPECT_EQ(W::StringFromType(gdrwKdNr), QStringLiteral("el. Preisliste - KdNR"));
    EXPECT_EQ(W::StringFromType(gdrwPremiumdruckPDFBestellung), QStringLiteral("el. Preisliste - PDF-Bestellung"));
    EXPECT_EQ(W::IdFromType(gdrwEmail), QStringLiteral("evskEMail"));
    EXPECT_EQ(W::IdFromType(gdrwPremiumdruckKapitelNr), QStringLiteral("evskPremiumdruckKapitelNR"));
    EXPECT_EQ(W::IdFromType(gdrwPremiumdruckPDFBestellung), QStringLiteral("evskPremiumdruckPdfBestellung"));

    EXPECT_EQ(W::TypeFromId(QStringLiteral("EVSKPLZ")), gdrwPlz);
    // Case is ignored but blanks are not: the trailing space makes the identifier unknown.
    EXPECT_EQ(W::TypeFromId(QStringLiteral("evskName ")), gdrwNichtDefiniert);
    EXPECT_EQ(W::TypeFromId(QString()), gdrwNichtDefiniert);
    EXPECT_EQ(W::TypeFromString(QStringLiteral("EL. PREISLISTE - ust.-id")), gdrwUstId);
    // Texts and identifiers are looked up apart, so an identifier is not found as a text.
    EXPECT_EQ(W::TypeFromString(QStringLiteral("evskUstId")), gdrwNichtDefiniert);
    // Every word found again through its text and its identifier.
    for (int i = 1; i < kReservedWordCount; ++i) {
        // The way back fails if two words share a text or an identifier, as a lookup can return
        // only one of them.
        const auto type = static_cast<TVsk6DesignerVariableReservierteWoerterType>(i);
        EXPECT_EQ(W::TypeFromString(W::StringFromType(type)), type);
        EXPECT_EQ(W::TypeFromId(W::IdFromType(type)), type);
    }

    TStringList list;
    list.Add(QStringLiteral("alt"));
    // The list is cleared first, so "alt" is not among the 27 entries. The undefined word keeps
    // its place as an empty first entry.
    W::StringsToList(list);
    ASSERT_EQ(list.Count(), 27);
    EXPECT_EQ(list[0], QString());
    EXPECT_EQ(list[1], QStringLiteral("el. Preisliste - Name"));
}

TEST(ReservedWords, ValuesOutsideTheTableRaiseTheCaseError) {
    // The table covers 0 to 26, so 27 is the first value past its end; -1 below tests the other
    // side.
    const auto outside = static_cast<TVsk6DesignerVariableReservierteWoerterType>(27);
    EXPECT_THROW_MSG(W::StringFromType(outside), EjxException,
                     QStringLiteral("\r\n\r\nTVsk6DesignerVariableReservierteWoerter.StringFromType\r\n\r\n"
                                    "Case-Item nicht berücksichtigt -> aType\r\n\r\n"));
    EXPECT_THROW(W::IdFromType(static_cast<TVsk6DesignerVariableReservierteWoerterType>(-1)), EjxException);
}

TEST(DesignerVariableList, ReservedValuesStartAsTextsAndArePreset) {
    TVsk6DesignerVariablenListe liste;
    // Until something is set, a reserved word has its own display text as value. The preset
    // replaces these with short names, the undefined word included.
    EXPECT_EQ(liste.EvskVariablen(gdrwNichtDefiniert), QString());
    EXPECT_EQ(liste.EvskVariablen(gdrwPlz), QStringLiteral("el. Preisliste - Plz"));
    liste.PresetEvskVariablen();
    EXPECT_EQ(liste.EvskVariablen(gdrwNichtDefiniert), QStringLiteral("NichtDefiniert"));
    EXPECT_EQ(liste.EvskVariablen(gdrwName), QStringLiteral("Name"));
    EXPECT_EQ(liste.EvskVariablen(gdrwPremiumdruckPDFBestellung), QStringLiteral("PremiumdruckPDFBestellung"));
    // Here a value outside the table is ignored when written and empty when read, whereas the
    // static lookups raise an error for it.
    liste.SetEvskVariablen(static_cast<TVsk6DesignerVariableReservierteWoerterType>(40), QStringLiteral("x"));
    EXPECT_EQ(liste.EvskVariablen(static_cast<TVsk6DesignerVariableReservierteWoerterType>(40)), QString());
}

TEST(DesignerVariableList, NeueVariableTakesTheLargestIdPlusOne) {
    TVsk6DesignerVariablenListe liste;
    EXPECT_EQ(liste.NeueVariable()->Id(), 1);
    liste.Clear();
    liste.NeueVariable()->SetId(3);
    liste.NeueVariable()->SetId(7);
    TVsk6DesignerVariable *neu = liste.NeueVariable();
    EXPECT_EQ(neu->Id(), 8);
    // New variables are appended, so the third one has index 2 whatever its id.
    EXPECT_EQ(liste.IndexByObject(neu), 2);
    // Negative ids count as they are.
    liste.Clear();
    // The largest id is not taken as at least 0: with only -5 in the list the next id is -4, not
    // 1.
    liste.NeueVariable()->SetId(-5);
    EXPECT_EQ(liste.NeueVariable()->Id(), -4);
    // No id beyond the largest integer: an error, nothing added.
    liste.NeueVariable()->SetId(std::numeric_limits<qint32>::max());
    // The count is taken before the failing call, to show that the id is settled before anything
    // is added.
    const int count = liste.Count();
    EXPECT_THROW(liste.NeueVariable(), EjxException);
    EXPECT_EQ(liste.Count(), count);
}

TEST(DesignerVariableList, LookUpsByIndexIdAndName) {
    TVsk6DesignerVariablenListe liste;
    // Id 12 occurs twice, and the two names differ only in case, so lookups by id and by name both
    // have to choose between the first and the last entry.
    for (auto [id, name, wert] : {std::tuple{12, "Firma", "Muster GmbH"}, {5, "Ort", "Aalen"}, {12, "firma", "Zweite"}}) {
        TVsk6DesignerVariable *v = liste.NeueVariable();
        v->SetId(id);
        v->SetVarName(QString::fromUtf8(name));
        v->SetWert(QString::fromUtf8(wert));
    }
    // The last match of id and name.
    EXPECT_EQ(liste.GetWertById(12), QStringLiteral("Zweite"));
    EXPECT_EQ(liste.GetWertByName(QStringLiteral("FIRMA")), QStringLiteral("Zweite"));
    EXPECT_EQ(liste.IdByVarname(QStringLiteral("ort")), 5);
    // An unknown name gives 0. As a variable can also have the id 0, this result alone does not
    // prove that the name is missing.
    EXPECT_EQ(liste.IdByVarname(QStringLiteral("Plz")), 0);
    EXPECT_EQ(liste.GetVarNameById(5), QStringLiteral("Ort"));
    EXPECT_EQ(liste.GetVarName(0), QStringLiteral("Firma"));
    EXPECT_EQ(liste.GetWert(3), QString());
    EXPECT_EQ(liste.VariableById(99), nullptr);
    // Setting a value by an unknown name or by an index past the end does nothing and creates no
    // variable; the count of names below is still three.
    liste.SetWertByName(QStringLiteral("Plz"), QStringLiteral("x"));
    liste.SetWert(7, QStringLiteral("x"));
    liste.SetWertById(5, QStringLiteral("Ulm"));
    EXPECT_EQ(liste.GetWert(1), QStringLiteral("Ulm"));

    TStringList names;
    names.Add(QStringLiteral("vorher"));
    // The flag decides whether the target list is cleared: with false the three names join
    // "vorher" to make four, with true only the three remain.
    liste.VarNamesToStrings(names, false);
    EXPECT_EQ(names.Count(), 4);
    liste.VarNamesToStrings(names, true);
    ASSERT_EQ(names.Count(), 3);
    EXPECT_EQ(names[2], QStringLiteral("firma"));

    // Removing the last entry with id 12 brings the first one back into view, so duplicates hide
    // each other but are not lost.
    liste.DeleteVariable(liste.VariableByIndex(2));
    EXPECT_EQ(liste.GetWertById(12), QStringLiteral("Muster GmbH"));
}

TEST(DesignerVariableList, WertByIdOderEvskVariable) {
    TVsk6DesignerVariablenListe liste;
    liste.SetEvskVariablen(gdrwPlz, QStringLiteral("73430"));
    TVsk6DesignerVariable *zwoelf = liste.NeueVariable();
    zwoelf->SetId(12);
    zwoelf->SetWert(QStringLiteral("zwölf"));
    EXPECT_EQ(liste.WertByIdOderEvskVariable(QStringLiteral("evskPlz")), QStringLiteral("73430"));
    EXPECT_EQ(liste.WertByIdOderEvskVariable(QStringLiteral("EVSKPLZ")), QStringLiteral("73430"));
    EXPECT_EQ(liste.WertByIdOderEvskVariable(QStringLiteral("12")), QStringLiteral("zwölf"));
    // No number: the variable with id 0, else nothing.
    EXPECT_EQ(liste.WertByIdOderEvskVariable(QStringLiteral("Firma")), QString());
    EXPECT_EQ(liste.WertByIdOderEvskVariable(QString()), QString());
    // A text that is no number is looked up as id 0. Once a variable has that id, it answers for
    // every such text, here "Firma", which found nothing before.
    TVsk6DesignerVariable *null = liste.NeueVariable();
    null->SetId(0);
    null->SetWert(QStringLiteral("null"));
    EXPECT_EQ(liste.WertByIdOderEvskVariable(QStringLiteral("Firma")), QStringLiteral("null"));
}

TEST(DesignerVariableList, RecordRoundTripsWithoutTheReservedValues) {
    // The reader creates the entries from the class name in the record, so the class has to be
    // registered before reading.
    RegisterClasses<TVsk6DesignerVariable>();
    TVsk6DesignerVariablenListe liste;
    TVsk6DesignerVariable *v = liste.NeueVariable();
    v->SetVarName(QStringLiteral("Firma"));
    v->SetWert(QStringLiteral("Müller & Söhne"));
    liste.NeueVariable()->SetWert(QStringLiteral("ohne Namen"));
    liste.SetEvskVariablen(gdrwName, QStringLiteral("nicht gespeichert"));
    const QByteArray bytes = WrittenList(liste);
    EXPECT_FALSE(bytes.contains("nicht gespeichert"));

    TVsk6DesignerVariablenListe read;
    ReadListInto(read, bytes);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.VariableByIndex(0)->Wert(), QStringLiteral("Müller & Söhne"));
    EXPECT_EQ(read.VariableByIndex(0)->VarName(), QStringLiteral("Firma"));
    EXPECT_EQ(read.VariableByIndex(1)->Id(), 2);
    // The new list keeps its initial text for the reserved word, as the value set in the source
    // was not part of the record.
    EXPECT_EQ(read.EvskVariablen(gdrwName), QStringLiteral("el. Preisliste - Name"));
    // Writing the list again must give the same bytes, which also covers properties not compared
    // one by one above.
    EXPECT_EQ(WrittenList(read), bytes);
}

TEST(DesignerVariableList, EntriesOfAnotherKindAreRefusedAndTheListKept) {
    // Both classes are registered, so that reading fails because of the kind of the entry and not
    // because its class is unknown.
    RegisterVsk6DesignerClasses();
    TVsk6DesignerVariablenListe source;
    source.NeueVariable()->SetWert(QStringLiteral("a"));
    // A class name in the record has its length in front: 0x15 is 21 for TVsk6DesignerVariable and
    // 0x12 is 18 for TVsk6DesignerFarbe. Both have to be exchanged together, or the reader would
    // take the wrong number of bytes as the name.
    QByteArray bytes = WrittenList(source);
    // The same record naming the colour class for its entry.
    bytes.replace("\x15TVsk6DesignerVariable", "\x12TVsk6DesignerFarbe");
    TVsk6DesignerVariablenListe liste;
    liste.NeueVariable()->SetWert(QStringLiteral("bleibt"));
    EXPECT_THROW_MSG(ReadListInto(liste, bytes), EReadError,
                     QStringLiteral("TCustomVsk6DesiObjectList.ReadData: TVsk6DesignerFarbe ist kein Listeneintrag."));
    // The failed read must leave the list as it was, so the old entries may not be dropped before
    // the new ones are accepted.
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_EQ(liste.GetWert(0), QStringLiteral("bleibt"));
}
