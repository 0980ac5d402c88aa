/*
 * Holds texts by kind and designation number 1 to 10, together with a list of images, and moves
 * them between memory, XML and a structured record. In XML the element name is the code of the
 * kind followed by the number, so writing and reading both rest on ElementCode. Row access and the
 * record conversion split a text into lines and store it back whole through SetInfotext.
 * Intern81InfotextToRec and Intern81RecToInfotext share one layout of fixed lines and columns, so
 * a change to it has to be made in both.
 */
#include "catalogue/model/info.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/glas.h"

#include "foundation/convert.h"

#include <QHash>

#include <cmath>

// ---------------------------------------------------------------- image

void Tvsk6DataImage::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    FBildbeschreibung.clear();
    FFileName.clear();
}

const TVskxFieldTable &Tvsk6DataImage::XmlFields() const {
    // Built once, on the first call, from the fields of the base class plus the two here.
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxText<&Tvsk6DataImage::FFileName>("FN", true),
                                           VskxText<&Tvsk6DataImage::FBildbeschreibung>("BB", true),
                                       });
    return table;
}

QString Tvsk6DataImage::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    // The image label from the language texts is passed on in place of aName.
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Image));
}

// Searches from the end, so of several images with the same file name the one with the highest
// index is returned; nullptr when none matches.
Tvsk6DataImage *Tvsk6DataImageListe::DataImageFromFilename(const QString &aFilename) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (SameTextAscii(Items(i)->FileName(), aFilename)) return Items(i);
    return nullptr;
}

void Tvsk6DataImageListe::DeleteDataImage(int aIndex) {
    // An index outside the list is ignored.
    if (InListRange(aIndex)) Delete(aIndex);
}

// ---------------------------------------------------------------- info

namespace {

// The code of a kind in element names; the undefined kind (texts of SF6
// information lines of kinds the program does not know) has one of its own.
QString ElementCode(Tvsk6InformationFieldType aKind) {
    if (aKind == iftNichtDefiniert) return QStringLiteral("NDEF");
    return vsk6InformationFieldTypeCodeFromTyp(aKind);
}

// The kinds by their upper-case element code.
const QHash<QString, Tvsk6InformationFieldType> &KindsByCode() {
    // Filled on first use by running ElementCode over the kinds, so a name that is written can
    // also be found again. Should two kinds share a code, the later one replaces the earlier in
    // the table.
    static const QHash<QString, Tvsk6InformationFieldType> kinds = [] {
        QHash<QString, Tvsk6InformationFieldType> h;
        for (int k = 0; k < Tvsk6DataInfo::kFieldTypes; ++k) {
            const auto kind = Tvsk6InformationFieldType(k);
            h.insert(ElementCode(kind).toUpper(), kind);
        }
        return h;
    }();
    return kinds;
}

// The kind and designation number an element name stands for (code + number).
bool ParseInfoElement(const QString &aElement, Tvsk6InformationFieldType &aKind, int &aNr) {
    // Upper case on both sides, here and in the table, makes the element names independent of
    // case.
    const QString name = aElement.toUpper();
    const auto tryNumber = [&](int aNumber, qsizetype aDigits) {
        // At least one character must remain for the code, so a bare "10" or "5" is no text
        // element.
        if (name.size() <= aDigits) return false;
        if (name.right(aDigits) != QString::number(aNumber)) return false;
        const auto it = KindsByCode().constFind(name.left(name.size() - aDigits));
        if (it == KindsByCode().cend()) return false;
        // The results are set only after number and code have both matched; on failure the
        // caller's variables stay as they were.
        aKind = *it;
        aNr = aNumber;
        return true;
    };
    // Ten is the one number with two digits and is tried as a whole: "NDEF10" splits into NDEF and
    // 10, "NDEF3" into NDEF and 3. A name ending in any other 0 is refused by the digit test
    // below.
    if (tryNumber(10, 2)) return true;
    if (name.isEmpty()) return false;
    const char16_t last = name.back().unicode();
    return last >= u'1' && last <= u'9' && tryNumber(last - u'0', 1);
}

// Appends aLines empty lines whatever the text already has, so the indexes 0 to aLines - 1 can be
// read without a check. A text of 2 lines asked for 30 gives 32.
QStringList LinesPadded(const QString &aText, int aLines) {
    QStringList lines = SplitLines(aText);
    for (int i = 0; i < aLines; ++i) lines.append(QString());
    return lines;
}

// Columns aFirst..aLast (1-based) of a line.
QString Columns(const QString &aLine, int aFirst, int aLast) { return aLine.mid(aFirst - 1, aLast - aFirst + 1); }
QString Trimmed(const QString &aLine, int aFirst, int aLast) { return TrimBlanks(Columns(aLine, aFirst, aLast)); }
// Leading blanks stay, because this text is later written back directly behind the fixed columns
// and would otherwise move to the left.
QString Cut(const QString &aLine, int aFirst, int aLast) { return TrimRightBlanks(Columns(aLine, aFirst, aLast)); }

TDateTime SlashDate(const QString &aLine) {
    // Drops the slashes first, so "2024/03/15" is converted as "20240315".
    return CompactStrToDateTime(Columns(aLine, 1, 10).remove(QLatin1Char('/')));
}

QString SlashDateText(TDateTime aDate) {
    // No date still fills its ten columns, so the text behind it keeps starting at column 11.
    if (aDate < 1) return Blanks(10);
    int y, m, d;
    DecodeDate(aDate, y, m, d);
    return IntToZeroStr(y, 4) + QLatin1Char('/') + IntToZeroStr(m, 2) + QLatin1Char('/') + IntToZeroStr(d, 2);
}

} // namespace

Tvsk6DataInfo::Tvsk6DataInfo(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    fImageListe = NewList<Tvsk6DataImageListe>();
}

void Tvsk6DataInfo::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    for (TBezeichnungData &texts : fInfotext) texts.Clear();
    fImageListe->ClearData(InitData);
}

QString Tvsk6DataInfo::GetInfotext(int aBezeichnungsNr, Tvsk6InformationFieldType aInformationFieldType) const {
    // A number or kind out of range reads as empty, which lets the row and record methods pass
    // their arguments on unchecked.
    if (!BezeichnungsNrIsValid(aBezeichnungsNr) || int(aInformationFieldType) >= kFieldTypes) return QString();
    return fInfotext[aInformationFieldType].Value[aBezeichnungsNr];
}

void Tvsk6DataInfo::SetInfotext(int aBezeichnungsNr, Tvsk6InformationFieldType aInformationFieldType,
                                const QString &Value) {
    // Out of range nothing is stored and nothing is reported.
    if (!BezeichnungsNrIsValid(aBezeichnungsNr) || int(aInformationFieldType) >= kFieldTypes) return;
    fInfotext[aInformationFieldType].Value[aBezeichnungsNr] = Value;
}

QString Tvsk6DataInfo::GetInfotextRow(int aBezeichnungsNr, Tvsk6InformationFieldType aInformationFieldType,
                                      int aRow) const {
    const QStringList lines = SplitLines(GetInfotext(aBezeichnungsNr, aInformationFieldType));
    // Rows count from 1; a row outside the text reads as empty.
    return aRow >= 1 && aRow <= lines.size() ? lines[aRow - 1] : QString();
}

void Tvsk6DataInfo::SetInfotextRow(int aBezeichnungsNr, Tvsk6InformationFieldType aInformationFieldType, int aRow,
                                   const QString &Value) {
    // The upper limit also bounds how many empty lines the padding below can add.
    if (aRow < 1 || aRow > 999) return;
    QStringList lines = SplitLines(GetInfotext(aBezeichnungsNr, aInformationFieldType));
    while (lines.size() < aRow) lines.append(QString());
    lines[aRow - 1] = Value;
    QString text;
    // Each line gets a line break, the last one too. Setting row 3 to "x" in the text "a" gives
    // "a", an empty line and "x", each ended by CR LF.
    for (const QString &line : lines) text += line + QStringLiteral("\r\n");
    SetInfotext(aBezeichnungsNr, aInformationFieldType, text);
}

QString Tvsk6DataInfo::InfoText123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts,
                                   Tvsk6InformationFieldType aInformationFieldType) const {
    // Only the kind is checked here; aIndex goes to Value123 as given.
    if (int(aInformationFieldType) >= kFieldTypes) return QString();
    return fInfotext[aInformationFieldType].Value123(aIndex, aStufenweiseAbwaerts);
}

// The result is null when the parent is of another type; ProtokollText uses this to tell a lens
// from a coating.
Tvsk6DataGlas *Tvsk6DataInfo::ParentGlas() const { return jx_cast<Tvsk6DataGlas>(Parent()); }

Tvsk6DataBeschichtung *Tvsk6DataInfo::ParentBeschichtung() const { return jx_cast<Tvsk6DataBeschichtung>(Parent()); }

const TVskxFieldTable &Tvsk6DataInfo::XmlFields() const {
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            // The texts; the name is no element name, they are read by XmlStartElement.
            VskxCustom("info texts", nullptr,
                       [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &) {
                           static_cast<const Tvsk6DataInfo &>(n).WriteInfotexte(w);
                       }),
            VskxChild<&Tvsk6DataInfo::fImageListe>("DIL"),
        });
    return table;
}

void Tvsk6DataInfo::WriteInfotexte(TVskxXmlWriter &aWriter) const {
    for (int nr = 1; nr <= 10; ++nr) {
        const QString number = QString::number(nr);
        for (int k = 0; k < kFieldTypes; ++k) {
            const QString &text = fInfotext[size_t(k)].Value[nr];
            // Empty texts get no element, so reading such XML leaves the text of that kind and
            // number untouched.
            if (text.isEmpty()) continue;
            aWriter.Text(ElementCode(Tvsk6InformationFieldType(k)) + number, text, true);
        }
    }
}

void Tvsk6DataInfo::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    Tvsk6InformationFieldType kind;
    int nr = 0;
    if (ParseInfoElement(aElement, kind, nr)) {
        QString text;
        // Needs no range check, since ParseInfoElement yields only kinds from the table and
        // numbers 1 to 10. When ReadText fails the old text stays, and the element still counts as
        // handled.
        if (aReader.ReadText(text)) fInfotext[kind].Value[nr] = text;
        return;
    }
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}

QString Tvsk6DataInfo::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    if (const Tvsk6DataGlas *glas = ParentGlas())
        return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_InfozumGlas)) + QLatin1Char(' ') +
               glas->GetEDVCode(1);
    if (const Tvsk6DataBeschichtung *besch = ParentBeschichtung())
        return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_InfoZurBeschichtung)) +
               QLatin1Char(' ') + besch->GetEDVCode(1);
    // With neither a lens nor a coating as parent there is no log text.
    return QString();
}

void Tvsk6DataInfo::Intern81InfotextToRec(int aBezeichnungsNr, Tvsk6DataInfoIntern81ValueRec &aRec) const {
    const QStringList l81 = LinesPadded(GetInfotext(aBezeichnungsNr, iftIntern81), 30);
    aRec.I81_1_Glascode = Trimmed(l81[0], 1, 6);
    aRec.I81_1_Oberflaeche = Trimmed(l81[0], 7, 9);
    aRec.I81_1_Farbe = Trimmed(l81[0], 10, 12);
    aRec.I81_Rest[1] = Cut(l81[0], 13, 262);
    aRec.I81_2_Farbcode = Trimmed(l81[1], 1, 3);
    aRec.I81_Rest[2] = Cut(l81[1], 4, 253);
    aRec.I81_3_Oberfaechencode = Trimmed(l81[2], 1, 3);
    aRec.I81_Rest[3] = Cut(l81[2], 4, 253);
    // Stored in hundredths: "0150" becomes 1.5.
    aRec.I81_4_OfficeAddition = SafeStrToFloat(Columns(l81[3], 1, 4)) / 100;
    aRec.I81_Rest[4] = Cut(l81[3], 5, 254);
    aRec.I81_5_NOTP = Trimmed(l81[4], 1, 4);
    aRec.I81_Rest[5] = Cut(l81[4], 5, 254);
    aRec.I81_Rest[6] = Cut(l81[5], 1, 250);
    aRec.I81_7_LieferbarAb = SlashDate(l81[6]);
    aRec.I81_Rest[7] = Cut(l81[6], 11, 260);
    aRec.I81_8_LieferbarBis = SlashDate(l81[7]);
    aRec.I81_Rest[8] = Cut(l81[7], 11, 260);
    for (int line = 9; line <= 30; ++line) aRec.I81_Rest[size_t(line)] = Cut(l81[line - 1], 1, 250);

    const QStringList l82 = LinesPadded(GetInfotext(aBezeichnungsNr, iftIntern82), 103);
    aRec.I82_1_ChainCodeA = l82[0];
    aRec.I82_2_ChainCodeB = l82[1];
    aRec.I82_3_ChainCodeC = l82[2];
    aRec.I82_4_ChainCodeD = l82[3];
    for (int i = 0; i < 4; ++i) aRec.I82_Hersteller[size_t(i)] = l82[4 + i];
    for (int i = 0; i < 5; ++i) aRec.I82_Rest[size_t(i)] = l82[8 + i];
    for (int i = 0; i < 4; ++i) aRec.I82_InputCode[size_t(i)] = l82[99 + i];

    const QStringList l83 = LinesPadded(GetInfotext(aBezeichnungsNr, iftIntern83), 10);
    aRec.I83_1_BezeichnungTableau = l83[0];
    aRec.I83_2_BezeichnungLieferschein = l83[1];
    aRec.I83_3_BezeichnungRechnung = l83[2];
    aRec.I83_4_BezeichnungGlastuete = l83[3];
    for (int i = 0; i < 6; ++i) aRec.I83_Rest[size_t(i)] = l83[4 + i];

    // Relies on the 16 kinds from iftIntern84 on having consecutive enum values.
    for (int i = 0; i < 16; ++i)
        aRec.I84bis99[size_t(i)] = GetInfotext(aBezeichnungsNr, Tvsk6InformationFieldType(iftIntern84 + i));
}

void Tvsk6DataInfo::Intern81RecToInfotext(int aBezeichnungsNr, const Tvsk6DataInfoIntern81ValueRec &aRec) {
    const QString crlf = QStringLiteral("\r\n");
    QStringList l81;
    l81 << PadRightBlanks(aRec.I81_1_Glascode, 6) + PadRightBlanks(aRec.I81_1_Oberflaeche, 3) +
               PadRightBlanks(aRec.I81_1_Farbe, 3) + aRec.I81_Rest[1];
    l81 << PadRightBlanks(aRec.I81_2_Farbcode, 3) + aRec.I81_Rest[2];
    l81 << PadRightBlanks(aRec.I81_3_Oberfaechencode, 3) + aRec.I81_Rest[3];
    // Rounding comes before the conversion to an integer because the product can fall just short:
    // 1.15 * 100 is slightly below 115 in floating point and would be cut to 114.
    l81 << IntToZeroStr(qint64(std::nearbyint(aRec.I81_4_OfficeAddition * 100)), 4) + aRec.I81_Rest[4];
    l81 << PadRightBlanks(aRec.I81_5_NOTP, 4) + aRec.I81_Rest[5];
    l81 << aRec.I81_Rest[6];
    l81 << SlashDateText(aRec.I81_7_LieferbarAb) + aRec.I81_Rest[7];
    l81 << SlashDateText(aRec.I81_8_LieferbarBis) + aRec.I81_Rest[8];
    for (int line = 9; line <= 30; ++line) l81 << aRec.I81_Rest[size_t(line)];
    // Always 30 lines, so a shorter text grows to that length after a round trip. Unlike in
    // SetInfotextRow, no line break follows the last line.
    SetInfotext(aBezeichnungsNr, iftIntern81, l81.join(crlf));

    QStringList l82;
    l82 << aRec.I82_1_ChainCodeA << aRec.I82_2_ChainCodeB << aRec.I82_3_ChainCodeC << aRec.I82_4_ChainCodeD;
    for (const QString &s : aRec.I82_Hersteller) l82 << s;
    for (const QString &s : aRec.I82_Rest) l82 << s;
    while (l82.size() < 99) l82 << QString();
    for (const QString &s : aRec.I82_InputCode) l82 << s;
    SetInfotext(aBezeichnungsNr, iftIntern82, l82.join(crlf));

    QStringList l83;
    l83 << aRec.I83_1_BezeichnungTableau << aRec.I83_2_BezeichnungLieferschein << aRec.I83_3_BezeichnungRechnung
        << aRec.I83_4_BezeichnungGlastuete;
    for (const QString &s : aRec.I83_Rest) l83 << s;
    SetInfotext(aBezeichnungsNr, iftIntern83, l83.join(crlf));

    // Empty entries are stored as well and clear the text of their kind.
    for (int i = 0; i < 16; ++i)
        SetInfotext(aBezeichnungsNr, Tvsk6InformationFieldType(iftIntern84 + i), aRec.I84bis99[size_t(i)]);
}
