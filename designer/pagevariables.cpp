/*
 * Holds the slots, texts and hidden item names of one page and moves them to and from the stored
 * record. The slot accessors pass their one-based numbers through Slot and Entry, which check the
 * range and hand back a reference to the stored value, so a bad number raises before a slot is
 * read or changed. WriteData writes the newest layout, while ReadData also accepts the older ones,
 * which order their fields differently. Field order in WriteData and in the version 12 path of
 * ReadData must stay the same.
 */
#include "designer/pagevariables.h"

#include "Pmx/drawitem.h"
#include "Pmx/filer.h"
#include "foundation/exceptions.h"
#include "foundation/stringhelpers.h"

namespace {
const QString kClass = QStringLiteral("TVsk6DesignerSeitenVariablenObject");

// Builds the text from class, accessor and number: aName "SetGlasTitel" with aNr 3 gives
// "TVsk6DesignerSeitenVariablenObject.SetGlasTitel3 -> Index ausserhalb". A number of 0 or less is
// left out, so 0 also serves accessors without a number in their name.
[[noreturn]] void RaiseIndexError(const char *aName, int aNr) {
    QString name = kClass + QLatin1Char('.') + QString::fromLatin1(aName);
    if (aNr > 0) name += QString::number(aNr);
    throw Exception(name + QStringLiteral(" -> Index ausserhalb"));
}

inline void CheckRange(int aValue, int aMax, const char *aName, int aNr = 0) {
    if (aValue < 1 || aValue > aMax) RaiseIndexError(aName, aNr);
}

// Entry aNr (from 1) of an array, checked; aNameNr > 0 is appended to the
// accessor's name in the error.
template <class Array> auto &Slot(Array &aSlots, int aNr, const char *aName, int aNameNr = 0) {
    // The check has to come before the cast below: an aNr of 0 would turn into a huge size_t
    // index. The result is a reference, const for a const array, so getters and setters share this
    // one function.
    CheckRange(aNr, static_cast<int>(aSlots.size()), aName, aNameNr);
    return aSlots[static_cast<size_t>(aNr - 1)];
}

// Text aNr (from 1) of a slot's numbered texts; the number is part of the accessor's name.
template <class Array> auto &Entry(Array &aEntries, int aNr, const char *aName) {
    return Slot(aEntries, aNr, aName, aNr);
}
} // namespace

// The list is created here once and stays for the life of the object, so the other methods use it
// without a null check. The document may still be null; the pointer is kept as given and not
// deleted by this class.
TVsk6DesignerSeitenVariablenObject::TVsk6DesignerSeitenVariablenObject(
    TVsk6DesignerBaseObject *aVsk6DesignerBaseObject)
    : fAusgeblendeteItems(CreateSortedStringListNoDup()), fVsk6DesignerBaseObject(aVsk6DesignerBaseObject) {}

void TVsk6DesignerSeitenVariablenObject::Assign(const TVsk6DesignerSeitenVariablenObject &aSource) {
    if (&aSource == this) return;
    fData = aSource.fData;
    fAusgeblendeteItems->Assign(*aSource.fAusgeblendeteItems);
    // The display switch goes along with the copy although the record does not hold it.
    fTextDataMitXXAnzeigen = aSource.fTextDataMitXXAnzeigen;
}

TVsk6DesignerBaseObject *TVsk6DesignerSeitenVariablenObject::Vsk6DesignerBaseObject() const {
    if (!fVsk6DesignerBaseObject)
        throw Exception(kClass + QStringLiteral(".GetVsk6DesignerBaseObject -> FVsk6DesignerBaseObject = NIL"));
    return fVsk6DesignerBaseObject;
}

// ------------------------------------------------------------ slots

int TVsk6DesignerSeitenVariablenObject::GetGlasPreiszuordnungsNr(int i) const {
    return Slot(fData.Glas, i, "GetGlasPreiszuordnungsNr").PreiszuordnungsNr;
}
void TVsk6DesignerSeitenVariablenObject::SetGlasPreiszuordnungsNr(int i, int value) {
    Slot(fData.Glas, i, "SetGlasPreiszuordnungsNr").PreiszuordnungsNr = value;
}

QString TVsk6DesignerSeitenVariablenObject::GetGlasTitel(int aTitel, int i) const {
    // The inner Slot picks the lens, the outer Entry the title. Both get aTitel for the message,
    // so GetGlasTitel(2, 41) fails on the slot and still names "GetGlasTitel2"; the message does
    // not tell which of the two numbers was wrong.
    return Entry(Slot(fData.Glas, i, "GetGlasTitel", aTitel).Titel, aTitel, "GetGlasTitel");
}
void TVsk6DesignerSeitenVariablenObject::SetGlasTitel(int aTitel, int i, const QString &value) {
    Entry(Slot(fData.Glas, i, "SetGlasTitel", aTitel).Titel, aTitel, "SetGlasTitel") = value;
}

QString TVsk6DesignerSeitenVariablenObject::GetGlasEDV(int i) const { return Slot(fData.Glas, i, "GetGlasEDV").Edv; }
void TVsk6DesignerSeitenVariablenObject::SetGlasEDV(int i, const QString &value) {
    Slot(fData.Glas, i, "SetGlasEDV").Edv = value;
}

Tvsk6Durchmesser TVsk6DesignerSeitenVariablenObject::GetGlasDurchmesser(int i) const {
    return Slot(fData.Glas, i, "GetGlasDurchmesser").Durchmesser;
}
void TVsk6DesignerSeitenVariablenObject::SetGlasDurchmesser(int i, const Tvsk6Durchmesser &value) {
    Slot(fData.Glas, i, "SetGlasDurchmesser").Durchmesser = value;
}
Tvsk6Durchmesser TVsk6DesignerSeitenVariablenObject::GetGlasDurchmesserAlternativ(int i) const {
    return Slot(fData.Glas, i, "GetGlasDurchmesserAlternativ").DurchmesserAlternativ;
}
void TVsk6DesignerSeitenVariablenObject::SetGlasDurchmesserAlternativ(int i, const Tvsk6Durchmesser &value) {
    Slot(fData.Glas, i, "SetGlasDurchmesserAlternativ").DurchmesserAlternativ = value;
}

QString TVsk6DesignerSeitenVariablenObject::GetGlasDurchmesserStr(int i) const {
    return Slot(fData.Glas, i, "GetGlasDurchmesserStr").Durchmesser.AsString();
}
void TVsk6DesignerSeitenVariablenObject::SetGlasDurchmesserStr(int i, const QString &value) {
    Slot(fData.Glas, i, "SetGlasDurchmesserStr").Durchmesser.SetAsString(value);
}
QString TVsk6DesignerSeitenVariablenObject::GetGlasDurchmesserAlternativStr(int i) const {
    return Slot(fData.Glas, i, "GetGlasDurchmesserAlternativStr").DurchmesserAlternativ.AsString();
}
void TVsk6DesignerSeitenVariablenObject::SetGlasDurchmesserAlternativStr(int i, const QString &value) {
    Slot(fData.Glas, i, "SetGlasDurchmesserAlternativStr").DurchmesserAlternativ.SetAsString(value);
}

QString TVsk6DesignerSeitenVariablenObject::GetGlasZuschlagEdv(int aZuschlag, int i) const {
    return Entry(Slot(fData.Glas, i, "GetGlasZuschlagEdv", aZuschlag).ZuschlagEdv, aZuschlag, "GetGlasZuschlagEdv");
}
void TVsk6DesignerSeitenVariablenObject::SetGlasZuschlagEdv(int aZuschlag, int i, const QString &value) {
    Entry(Slot(fData.Glas, i, "SetGlasZuschlagEdv", aZuschlag).ZuschlagEdv, aZuschlag, "SetGlasZuschlagEdv") = value;
}

// This flag belongs to one lens slot and is independent of the page-wide value of the same name in
// fData. LensDiameterNr goes by this one.
bool TVsk6DesignerSeitenVariablenObject::GetGlasDurchmesserVorgabeRundElliptischZusammenfassen(int i) const {
    return Slot(fData.Glas, i, "GetGlasDurchmesserVorgabeRundElliptischZusammenfassen")
        .DurchmesserVorgabeRundElliptischZusammenfassen;
}
void TVsk6DesignerSeitenVariablenObject::SetGlasDurchmesserVorgabeRundElliptischZusammenfassen(int i, bool value) {
    Slot(fData.Glas, i, "SetGlasDurchmesserVorgabeRundElliptischZusammenfassen")
        .DurchmesserVorgabeRundElliptischZusammenfassen = value;
}

double TVsk6DesignerSeitenVariablenObject::GetGlasPreismultiplikator(int i) const {
    return Slot(fData.Glas, i, "GetGlasPreismultiplikator").Preismultiplikator;
}
void TVsk6DesignerSeitenVariablenObject::SetGlasPreismultiplikator(int i, double value) {
    Slot(fData.Glas, i, "SetGlasPreismultiplikator").Preismultiplikator = value;
}

int TVsk6DesignerSeitenVariablenObject::GetZuschlagPreiszuordnungsNr(int j) const {
    return Slot(fData.Zuschlag, j, "GetZuschlagPreiszuordnungsNr").PreiszuordnungsNr;
}
void TVsk6DesignerSeitenVariablenObject::SetZuschlagPreiszuordnungsNr(int j, int value) {
    Slot(fData.Zuschlag, j, "SetZuschlagPreiszuordnungsNr").PreiszuordnungsNr = value;
}
QString TVsk6DesignerSeitenVariablenObject::GetZuschlagEdv(int j) const {
    return Slot(fData.Zuschlag, j, "GetZuschlagEdv").Edv;
}
void TVsk6DesignerSeitenVariablenObject::SetZuschlagEdv(int j, const QString &value) {
    Slot(fData.Zuschlag, j, "SetZuschlagEdv").Edv = value;
}
Tvsk6Material TVsk6DesignerSeitenVariablenObject::GetZuschlagMaterial(int j) const {
    return Slot(fData.Zuschlag, j, "GetZuschlagMaterial").Material;
}
void TVsk6DesignerSeitenVariablenObject::SetZuschlagMaterial(int j, Tvsk6Material value) {
    Slot(fData.Zuschlag, j, "SetZuschlagMaterial").Material = value;
}
QString TVsk6DesignerSeitenVariablenObject::GetZuschlagTitel(int aTitel, int j) const {
    return Entry(Slot(fData.Zuschlag, j, "GetZuschlagTitel", aTitel).Titel, aTitel, "GetZuschlagTitel");
}
void TVsk6DesignerSeitenVariablenObject::SetZuschlagTitel(int aTitel, int j, const QString &value) {
    Entry(Slot(fData.Zuschlag, j, "SetZuschlagTitel", aTitel).Titel, aTitel, "SetZuschlagTitel") = value;
}

QString TVsk6DesignerSeitenVariablenObject::GetFreiText(int aSpalte, int aZeile) const {
    // The inner Slot yields a column, the outer one a row in it. Neither passes a number for the
    // name, so a wrong column and a wrong row raise the same text.
    return Slot(Slot(fData.FreiText, aSpalte, "GetFreiText"), aZeile, "GetFreiText");
}
void TVsk6DesignerSeitenVariablenObject::SetFreiText(int aSpalte, int aZeile, const QString &value) {
    Slot(Slot(fData.FreiText, aSpalte, "SetFreiText"), aZeile, "SetFreiText") = value;
}

QString TVsk6DesignerSeitenVariablenObject::SeitenEigenschaftenFromAnzeigetypZusatz(
    TPmxVSKSeitenvariableAnzeigetypZusatz aAnzeigetypZusatz) const {
    switch (aAnzeigetypZusatz) {
    case PmxVSKSVATZSeitenEigenschaftSeitennummer: return fSeitennummer;
    case PmxVSKSVATZSeitenEigenschaftSeitennummerZusatz: return fSeitennummerZusatz;
    default: return QString();
    }
}

// ------------------------------------------------------------ hidden items

void TVsk6DesignerSeitenVariablenObject::ElementeAusblenden(const QList<TPmxDrawItem *> &aDrawItems) {
    // The two update calls bracket the additions as one change of the list. Names are kept, not
    // pointers, so an item renamed later is no longer found under its entry. Null entries in
    // aDrawItems are not allowed, since Name() is called on each.
    fAusgeblendeteItems->BeginUpdate();
    for (const TPmxDrawItem *item : aDrawItems) fAusgeblendeteItems->Add(item->Name());
    fAusgeblendeteItems->EndUpdate();
}

void TVsk6DesignerSeitenVariablenObject::ElementeEinblenden(const QList<TPmxDrawItem *> &aDrawItems) {
    for (const TPmxDrawItem *item : aDrawItems) {
        // The position is looked up anew for each item because a Delete shifts the entries behind
        // it. A name that is not in the list gives a negative index and is passed over.
        const int index = fAusgeblendeteItems->IndexOf(item->Name());
        if (index >= 0) fAusgeblendeteItems->Delete(index);
    }
}

// ------------------------------------------------------------ the record

namespace {
// No count is written, so the reader has to know the array length; changing that length changes
// the record layout.
void WriteStrings(TWriter &w, const auto &aStrings) {
    for (const QString &s : aStrings) w.WriteString(s);
}
} // namespace

void TVsk6DesignerSeitenVariablenObject::WriteData(TWriter &Writer) const {
    // Comes first because ReadData chooses the layout by it. A change to the fields below needs a
    // new number here and a branch for the old layout there.
    Writer.WriteInteger(qint32(kRecordVersion));
    for (const LensSlot &g : fData.Glas) {
        Writer.WriteInteger(qint32(g.PreiszuordnungsNr));
        WriteStrings(Writer, g.Titel);
        Writer.WriteString(g.Edv);
        Writer.WriteString(g.Durchmesser.AsSf6String());
        Writer.WriteString(g.DurchmesserAlternativ.AsSf6String());
        WriteStrings(Writer, g.ZuschlagEdv);
        Writer.WriteFloat(g.Preismultiplikator);
        // Written as the integer 1 or 0, whereas the page-wide flag goes out with WriteBoolean;
        // ReadData expects the same difference.
        Writer.WriteInteger(qint32(g.DurchmesserVorgabeRundElliptischZusammenfassen ? 1 : 0));
    }
    for (const SurchargeSlot &z : fData.Zuschlag) {
        Writer.WriteInteger(qint32(z.PreiszuordnungsNr));
        Writer.WriteString(z.Edv);
        Writer.WriteInteger(qint32(vsk6MaterialIndexFromTyp(z.Material)));
        WriteStrings(Writer, z.Titel);
    }
    for (const auto &spalte : fData.FreiText) WriteStrings(Writer, spalte);
    Writer.WriteBoolean(fData.DurchmesserVorgabeRundElliptischZusammenfassen);
    Writer.WriteString(fData.DurchmesserVorgabeTextNurRund);
    Writer.WriteString(fData.DurchmesserVorgabeTextNurElliptisch);
    Writer.WriteString(fData.DurchmesserVorgabeTextRundElliptisch);
    Writer.WriteFloat(fData.LieferbereichsbalkenMin);
    Writer.WriteFloat(fData.LieferbereichsbalkenMax);
    Writer.WriteFloat(fData.ZuschlagPreismultiplikatorAlle);
    // The list marks stand in for a count: ReadNames reads up to the end mark, so an empty list is
    // just the two marks.
    Writer.WriteListBegin();
    for (int i = 0; i < fAusgeblendeteItems->Count(); ++i) Writer.WriteString((*fAusgeblendeteItems)[i]);
    Writer.WriteListEnd();
}

namespace {
// The lens slot part of versions 1 to 10: price field, titles 1..4, code,
// both diameters, surcharge codes.
template <class TGlas> void ReadOldLensSlot(TReader &r, TGlas &g) {
    g.PreiszuordnungsNr = r.ReadInteger();
    // The old layouts hold four titles here, whatever kGlasTitelCount is now. Titles 5 and 6
    // follow at the end of version 10; the later ones keep their values.
    for (int t = 0; t < 4; ++t) g.Titel[static_cast<size_t>(t)] = r.ReadString();
    g.Edv = r.ReadString();
    g.Durchmesser.SetAsSf6String(r.ReadString());
    g.DurchmesserAlternativ.SetAsSf6String(r.ReadString());
    for (QString &code : g.ZuschlagEdv) code = r.ReadString();
}

// Serves versions 1 to 12 alike, as the fields of a surcharge slot are the same in each. A new
// field must not be read here for old records.
template <class TZuschlag> void ReadSurchargeSlot(TReader &r, TZuschlag &z) {
    z.PreiszuordnungsNr = r.ReadInteger();
    z.Edv = r.ReadString();
    z.Material = vsk6MaterialTypFromIndex(r.ReadInteger());
    for (QString &title : z.Titel) title = r.ReadString();
}

// aFrom and aTo are one-based and both included, so 10 to 14 reads five slots. There is no range
// check: aTo must not exceed the array.
template <class Array> void ReadSurchargeSlots(TReader &r, Array &aSlots, int aFrom, int aTo) {
    for (int j = aFrom; j <= aTo; ++j) ReadSurchargeSlot(r, aSlots[static_cast<size_t>(j - 1)]);
}

void ReadNames(TReader &r, TStringList &aNames) {
    aNames.BeginUpdate();
    // The list comes in filled with the object's present names; without this the record's names
    // would be added to them.
    aNames.Clear();
    r.ReadListBegin();
    while (!r.EndOfList()) aNames.Add(r.ReadString());
    r.ReadListEnd();
    aNames.EndUpdate();
}
} // namespace

void TVsk6DesignerSeitenVariablenObject::ReadData(TReader &Reader) {
    const int version = Reader.ReadInteger();
    // Version 13 is refused just like 0: its layout is unknown here, and reading on would take
    // values for the wrong fields.
    if (version < 1 || version > kRecordVersion)
        RaiseJxError(kClass + QStringLiteral(".ReadData"),
                     QStringLiteral("Unbekannte Datensatzversion ") + QString::number(version));
    // Read into copies: what an older version lacks keeps its value, and an
    // error leaves the object as it was.
    Data data = fData;
    TStringList hidden;
    // Versions 1 to 3 hold no hidden names; for them this copy goes back unchanged at the end.
    hidden.Assign(*fAusgeblendeteItems);
    auto readFreiTexte = [&] {
        for (auto &spalte : data.FreiText)
            for (QString &text : spalte) text = Reader.ReadString();
    };
    auto readDurchmesserVorgabe = [&] {
        data.DurchmesserVorgabeRundElliptischZusammenfassen = Reader.ReadBoolean();
        data.DurchmesserVorgabeTextNurRund = Reader.ReadString();
        data.DurchmesserVorgabeTextNurElliptisch = Reader.ReadString();
        data.DurchmesserVorgabeTextRundElliptisch = Reader.ReadString();
    };
    if (version >= 11) {
        // Version 11 holds 6 titles per lens, version 12 all 11. The version 12 path rests on
        // kGlasTitelCount, so raising that constant needs a new version, or stored version 12
        // records would be read out of step.
        const int titles = version >= 12 ? kGlasTitelCount : 6;
        for (LensSlot &g : data.Glas) {
            g.PreiszuordnungsNr = Reader.ReadInteger();
            for (int t = 0; t < titles; ++t) g.Titel[static_cast<size_t>(t)] = Reader.ReadString();
            g.Edv = Reader.ReadString();
            g.Durchmesser.SetAsSf6String(Reader.ReadString());
            g.DurchmesserAlternativ.SetAsSf6String(Reader.ReadString());
            for (QString &code : g.ZuschlagEdv) code = Reader.ReadString();
            g.Preismultiplikator = Reader.ReadFloat();
            g.DurchmesserVorgabeRundElliptischZusammenfassen = Reader.ReadInteger() > 0;
        }
        ReadSurchargeSlots(Reader, data.Zuschlag, 1, kZuschlagCount);
        readFreiTexte();
        readDurchmesserVorgabe();
        data.LieferbereichsbalkenMin = Reader.ReadFloat();
        data.LieferbereichsbalkenMax = Reader.ReadFloat();
        data.ZuschlagPreismultiplikatorAlle = Reader.ReadFloat();
        ReadNames(Reader, hidden);
    } else {
        // Up to version 10, each version appends its additions behind those of the one before, so
        // these steps must stay in this order. Version 3, for example, holds 8 lens slots, 9
        // surcharges, the free texts, surcharges 10 to 14 and the diameter texts.
        for (int i = 0; i < 8; ++i) ReadOldLensSlot(Reader, data.Glas[static_cast<size_t>(i)]);
        ReadSurchargeSlots(Reader, data.Zuschlag, 1, 9);
        readFreiTexte();
        if (version >= 2) ReadSurchargeSlots(Reader, data.Zuschlag, 10, 14);
        if (version >= 3) readDurchmesserVorgabe();
        if (version >= 4) ReadNames(Reader, hidden);
        if (version >= 5) {
            data.LieferbereichsbalkenMin = Reader.ReadFloat();
            data.LieferbereichsbalkenMax = Reader.ReadFloat();
        }
        // Eight flags, because lens slots 9 and 10 come with version 7. Those two have no flag in
        // versions 7 to 10 and keep the value from before.
        if (version >= 6)
            for (int i = 0; i < 8; ++i)
                data.Glas[static_cast<size_t>(i)].DurchmesserVorgabeRundElliptischZusammenfassen =
                    Reader.ReadInteger() > 0;
        if (version >= 7)
            for (int i = 8; i < 10; ++i) ReadOldLensSlot(Reader, data.Glas[static_cast<size_t>(i)]);
        if (version >= 8)
            for (int i = 0; i < 10; ++i) data.Glas[static_cast<size_t>(i)].Preismultiplikator = Reader.ReadFloat();
        if (version >= 9) data.ZuschlagPreismultiplikatorAlle = Reader.ReadFloat();
        if (version >= 10) {
            for (int i = 0; i < 10; ++i)
                for (int t = 4; t < 6; ++t) data.Glas[static_cast<size_t>(i)].Titel[static_cast<size_t>(t)] =
                    Reader.ReadString();
            ReadSurchargeSlots(Reader, data.Zuschlag, 15, 28);
        }
    }
    fData = std::move(data);
    // The contents are copied into the existing list instead of exchanging it, so pointers handed
    // out by AusgeblendeteItems() stay valid.
    fAusgeblendeteItems->Assign(hidden);
}
