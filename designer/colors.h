#pragma once
// Document colours: named CMYK values for print; the RGB colour is always
// derived from them.
//
// Colour record after the entry part: Integer 1, M, C, K, Y, String name.

#include "designer/desiobject.h"

#include "foundation/color.h"
#include "foundation/stringlist.h"

class TVsk6DesignerFarbe : public TCustomVsk6DesiObject {
    JX_CLASS(TVsk6DesignerFarbe, TCustomVsk6DesiObject)
public:
    static constexpr int kRecordVersion = 1;

    const QString &Farbname() const { return fFarbname; }
    // Tells every item of the document the rename (when the old name is not
    // empty), then stores the name.
    void SetFarbname(const QString &Value);
    // The RGB colour of C, M, Y and K.
    TColor Color() const;
    // Stores the CMYK conversion of the colour.
    void SetColor(TColor Value);
    int R() const { return ColorRed(Color()); }
    int G() const { return ColorGreen(Color()); }
    int B() const { return ColorBlue(Color()); }
    // One component set, the other two kept from the current colour.
    void SetR(int Value);
    void SetG(int Value);
    void SetB(int Value);
    int C() const { return fC; }
    int M() const { return fM; }
    int Y() const { return fY; }
    int K() const { return fK; }
    void SetC(int Value) { fC = Value; }
    void SetM(int Value) { fM = Value; }
    void SetY(int Value) { fY = Value; }
    void SetK(int Value) { fK = Value; }

    // "R:r G:g B:b   C:c M:m Y:y K:k"
    QString FarbWerteString() const;
    // The colour itself, or one whose CMYK conversion gives the stored values.
    bool IsThisColor(TColor aColor) const;

    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;

private:
    int fM = 0;
    int fC = 0;
    int fK = 0;
    int fY = 0;
    QString fFarbname;
};

class TVsk6DesignerFarbenliste : public TCustomVsk6DesiObjectList {
    JX_CLASS(TVsk6DesignerFarbenliste, TCustomVsk6DesiObjectList)
public:
    const TClassInfo &ItemClass() const override { return TVsk6DesignerFarbe::StaticClass(); }
    // nullptr outside the list.
    TVsk6DesignerFarbe *FarbeFromIndex(int aIndex) const;
    // Empty outside the list; the setter does nothing there.
    QString GetFarbname(int aIndex) const;
    void SetFarbname(int aIndex, const QString &Value);
    // White outside the list; the setter does nothing there.
    TColor getColor(int aIndex) const;
    void SetColor(int aIndex, TColor Value);

    // A new white colour of that name, appended.
    TVsk6DesignerFarbe *FarbeEinfuegen(const QString &aFarbname);
    // A new colour with the name and the CMYK values of aFarbe, appended.
    TVsk6DesignerFarbe *FarbeEinfuegen(const TVsk6DesignerFarbe &aFarbe);
    void DeleteByObject(const TVsk6DesignerFarbe *aObject) { DeleteItem(aObject); }
    int IndexFromObject(const TVsk6DesignerFarbe *aObject) const { return IndexOfItem(aObject); }
    // The first colour of that name (without regard to case), -1 when none.
    int IndexFromFarbname(const QString &aFarbname) const;
    // Black when there is no colour of that name.
    TColor ColorFromFarbname(const QString &aFarbname) const;
    // The first colour that is aColor; empty when none.
    QString FarbnameFromColor(TColor aColor) const;
    // The first colour that is aColor after its way through CMYK and back; -1 when none.
    int IndexFromColor(TColor aColor) const;
    // A new colour named by its FarbWerteString; nullptr when the colour is
    // there already, or when it is black or white and aExceptBlackWhite is set.
    TVsk6DesignerFarbe *AddNewColor(TColor aColor, bool aExceptBlackWhite);
    void AlleFarbnamenToStrings(TStrings &aStrings) const;

private:
    TVsk6DesignerFarbe *AddFarbe(const QString &aFarbname);
};
