#pragma once
// The information texts of a lens or a coating: per information kind and
// designation number 1..10 one text, and a list of pictures. A text written
// only for number 1 serves every designation number through the fallback.

#include "catalogue/model/vskxobject.h"

#include "catalogue/types/bezeichnung.h"
#include "catalogue/types/enums.h"

#include <array>

class Tvsk6DataBeschichtung;
class Tvsk6DataGlas;

class Tvsk6DataImage : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataImage, TCustomVskxObject)
    VSKX_XML_TAGNAME("DIM")
public:
    explicit Tvsk6DataImage(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {}

    const QString &Bildbeschreibung() const { return FBildbeschreibung; }
    void SetBildbeschreibung(const QString &aValue) { FBildbeschreibung = aValue; }
    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &aValue) { FFileName = aValue; }

    void ClearData(bool InitData) override;
    // "FN", "BB", each left out when empty.
    const TVskxFieldTable &XmlFields() const override;
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    QString FBildbeschreibung;
    QString FFileName;
};

class Tvsk6DataImageListe : public TVskxObjectList<Tvsk6DataImage> {
    JX_CLASS(Tvsk6DataImageListe, TCustomVskxObjectList)
    VSKX_XML_TAGNAME("DIL")
public:
    explicit Tvsk6DataImageListe(const TVskxCreate &aCreate) : TVskxObjectList(aCreate) {}

    Tvsk6DataImage *AddImage() { return AddNew(); }
    // nullptr outside the list.
    Tvsk6DataImage *DataImageFromIndex(int aIndex) const { return ObjectByIndex(aIndex); }
    // The last image whose file name equals aFilename ignoring case; nullptr when none.
    Tvsk6DataImage *DataImageFromFilename(const QString &aFilename) const;
    // Nothing outside the list.
    void DeleteDataImage(int aIndex);
};

// The fixed columns of the maker-internal information fields 81 to 99.
struct Tvsk6DataInfoIntern81ValueRec {
    // Field 81, 30 lines; I81_Rest[n] is the rest of line n (1..30).
    QString I81_1_Glascode, I81_1_Oberflaeche, I81_1_Farbe;
    QString I81_2_Farbcode;
    QString I81_3_Oberfaechencode;
    double I81_4_OfficeAddition = 0;
    QString I81_5_NOTP;
    TDateTime I81_7_LieferbarAb = 0;
    TDateTime I81_8_LieferbarBis = 0;
    std::array<QString, 31> I81_Rest;
    // Field 82: lines 1-4 chain codes, 5-8 makers, 9-13 rests, 100-103 input codes.
    QString I82_1_ChainCodeA, I82_2_ChainCodeB, I82_3_ChainCodeC, I82_4_ChainCodeD;
    std::array<QString, 4> I82_Hersteller;  // lines 5..8
    std::array<QString, 5> I82_Rest;        // lines 9..13
    std::array<QString, 4> I82_InputCode;   // lines 100..103
    // Field 83: lines 1-4 the designations, 5-10 rests.
    QString I83_1_BezeichnungTableau, I83_2_BezeichnungLieferschein, I83_3_BezeichnungRechnung,
        I83_4_BezeichnungGlastuete;
    std::array<QString, 6> I83_Rest;        // lines 5..10
    // Fields 84 to 99, each the whole text.
    std::array<QString, 16> I84bis99;
};

class Tvsk6DataInfo : public TCustomVskxObject {
    JX_CLASS(Tvsk6DataInfo, TCustomVskxObject)
    VSKX_XML_TAGNAME("DINFO")
public:
    static constexpr int kFieldTypes = iftIntern99 + 1;

    explicit Tvsk6DataInfo(const TVskxCreate &aCreate);

    // Empty for a number outside 1..10.
    QString GetInfotext(int aBezeichnungsNr, Tvsk6InformationFieldType aInformationFieldType) const;
    // Ignored for a number outside 1..10.
    void SetInfotext(int aBezeichnungsNr, Tvsk6InformationFieldType aInformationFieldType, const QString &Value);
    // Line aRow (from 1) of the text (breaks CR, LF or CR LF); empty when there is none.
    QString GetInfotextRow(int aBezeichnungsNr, Tvsk6InformationFieldType aInformationFieldType, int aRow) const;
    // Only for rows 1..999: empty lines appended up to aRow, line aRow
    // replaced, every line (the last too) ended by CR LF.
    void SetInfotextRow(int aBezeichnungsNr, Tvsk6InformationFieldType aInformationFieldType, int aRow,
                        const QString &Value);
    // The text with the fallback over designation numbers: No1 gives number
    // 1's text for an empty one; NextLowerAvialable steps down to the nearest
    // lower number that has one.
    QString InfoText123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts,
                        Tvsk6InformationFieldType aInformationFieldType) const;

    Tvsk6DataImageListe &ImageListe() const { return *fImageListe; }
    Tvsk6DataGlas *ParentGlas() const;
    Tvsk6DataBeschichtung *ParentBeschichtung() const;

    // Fields 81 to 99 of a designation number to and from their columns.
    void Intern81InfotextToRec(int aBezeichnungsNr, Tvsk6DataInfoIntern81ValueRec &aRec) const;
    void Intern81RecToInfotext(int aBezeichnungsNr, const Tvsk6DataInfoIntern81ValueRec &aRec);

    // Every text emptied, the image list cleared.
    void ClearData(bool InitData) override;
    // For number 1..10 and within it every kind in order: code + number
    // (TEC1, II8110, NDEF1 for the undefined kind), left out when empty.
    // Then "DIL".
    const TVskxFieldTable &XmlFields() const override;
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;
    // "Info zum Glas" / "Info zur Beschichtung" and the code; empty for any other parent.
    QString ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const override;

private:
    void WriteInfotexte(TVskxXmlWriter &aWriter) const;

    std::array<TBezeichnungData, kFieldTypes> fInfotext;
    std::unique_ptr<Tvsk6DataImageListe> fImageListe;
};
