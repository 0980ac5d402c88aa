#pragma once
// The small modal dialogs of the electronic price list: main register, sub
// register and the page chooser, plus the helpers its windows share (the modal
// run, colour and picture choice, the page columns).

#include "foundation/color.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TjxListGd;
class TPmxRasterPicture;
class TStringList;
class TVsk6AppContext;
class TVsk6DesiSeite;
class TVsk6DesiSeitenListe;
class TVsk6EvskUnterregister;

// A colour dialog preset with the colour; True and the colour on OK.
bool ChooseEvskColor(QWidget *aOwner, TColor &aColor);

// Picture files are decoded in up to this many megabytes.
constexpr int kEvskPictureAllocationLimitMb = 256;
// Asks for a picture file through the context's file chooser; False on Cancel.
bool ChooseEvskPictureFile(const TVsk6AppContext &aContext, QWidget *aOwner, QString &aFileName);
// Decodes the file within kEvskPictureAllocationLimitMb; raises EReadError
// with a German message when it cannot be read or decoded.
QImage ReadEvskPicture(const QString &aFileName);
// Asks for a picture and loads it into the bitmap; the bitmap is unchanged on
// Cancel or error (which raises). True when loaded.
bool LoadEvskBitmapFromChosenFile(const TVsk6AppContext &aContext, QWidget *aOwner, TPmxRasterPicture &aBitmap);
// The picture shown in a label, scaled down to the label's height at most.
void ShowEvskPicture(QWidget *aLabel, const TPmxRasterPicture &aBitmap);

class TFormDesiEvskHauptRegisterEingabe : public QDialog {
    Q_OBJECT
public:
    struct TValues {
        QString Sprache1, Sprache2, Sprache3;
        bool InAlleSeitenAnzeigen = false;
        int Farbgruppe = 1;
        bool Variante1 = true, Variante2 = true, Variante3 = true;
    };
    explicit TFormDesiEvskHauptRegisterEingabe(QWidget *aOwner = nullptr);

    // True on OK; the values are written back only then.
    static bool Execute(TValues &aWerte);
    void LoadValues(const TValues &aWerte);
    TValues StoreValues() const;

    QLineEdit *EdSprache1;
    QLineEdit *EdSprache2;
    QLineEdit *EdSprache3;
    QCheckBox *ChkInAlleSeitenAnzeigen;
    QComboBox *CbFarbgruppe;
    QCheckBox *ChkEvskVariante1;
    QCheckBox *ChkEvskVariante2;
    QCheckBox *ChkEvskVariante3;
};

class TFormDesiEvskUnterRegisterEingabe : public QDialog {
    Q_OBJECT
public:
    // The pages to choose from are the context's document's.
    explicit TFormDesiEvskUnterRegisterEingabe(TVsk6AppContext &aContext, QWidget *aOwner = nullptr);

    // Edits the sub-register on OK.
    static bool Execute(TVsk6AppContext &aContext, TVsk6EvskUnterregister &aUnterregister);
    void LoadFrom(const TVsk6EvskUnterregister &aUnterregister);
    void StoreTo(TVsk6EvskUnterregister &aUnterregister) const;

    QPlainTextEdit *MemoSprache1;
    QPlainTextEdit *MemoSprache2;
    QPlainTextEdit *MemoSprache3;
    QComboBox *CbDesiSeite;

private:
    TVsk6DesiSeitenListe &fSeitenliste;
};

// The columns shared by the page lists: "Blatt", "Seite", "Seitenzusatz",
// "R/L", "Name", then, with aMitVorlage, "Seitenvorlage" and "Technische Zeichnung".
void EvskPageColumn(int aDataIndex, QString &aCaption, int &aWidth, bool aMitVorlage);
// The cell of a page; an absent page gives an empty cell.
QString EvskPageCell(const TVsk6DesiSeite *aSeite, int aCol, int aRow);

class TFormSeitennamenAuswaehlen : public QDialog {
    Q_OBJECT
public:
    // The pages of the context's document.
    explicit TFormSeitennamenAuswaehlen(TVsk6AppContext &aContext, QWidget *aOwner = nullptr);

    // On OK the strings receive the names of the marked pages in page-list order.
    static bool Execute(TVsk6AppContext &aContext, TStringList &aStrings);
    void SetMarked(int aRow, bool aMarked);
    void StoreTo(TStringList &aStrings) const;

    TjxListGd *ListSeiten;

private:
    std::vector<TVsk6DesiSeite *> fSeiten;
    std::vector<bool> fMarks; // one per row
};
