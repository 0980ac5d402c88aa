#pragma once
// The document colours: the list window "Farbenliste", the properties dialog
// of one colour with its R, G, B and C, M, Y, K values, and the chooser of a
// document colour that the property window uses.

#include "app/pages/windowhelpers.h"
#include "foundation/color.h"

#include <QDialog>

#include <array>
#include <memory>

class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TNumEdit;
class TVsk6AppContext;
class TVsk6DesignerFarbe;
class TVsk6DesignerFarbenliste;

// The colour list's rows: "Farbe" (index on the colour), "Farbname", "Farbwerte".
void FillColorRows(QTableWidget &aTabelle, const TVsk6DesignerFarbenliste &aFarben);
QTableWidget *NewColorList(QWidget *aOwner, const QString &aName);

class TFormFarbeigenschaften : public QDialog {
    Q_OBJECT
public:
    explicit TFormFarbeigenschaften(QWidget *aOwner = nullptr);
    ~TFormFarbeigenschaften() override;
    // True on OK.
    static bool Execute(TVsk6DesignerFarbe &aFarbe, QWidget *aOwner = nullptr);
    // The colour's C, M, Y, K as stored, and its name.
    void LoadFrom(const TVsk6DesignerFarbe &aFarbe);
    // The working colour's C, M, Y, K and the name into the colour.
    void StoreTo(TVsk6DesignerFarbe &aFarbe) const;
    // After one of the seven edits changed: R, G, B are kept within 0..255,
    // C, M, Y, K within 0..100; the other edits are refilled. Leaving an edit
    // refills it too, so it shows the value kept (R 200 is kept as 199).
    void ValueEdited(TNumEdit *aEdit);
    // The colour of the platform's colour dialog as the working colour.
    void TakeColor(TColor aColor);
    const TVsk6DesignerFarbe &WorkingColor() const { return *fFarbe; }

    QLineEdit *EdFarbname;
    TNumEdit *EdR, *EdG, *EdB, *EdC, *EdM, *EdY, *EdK;
    QFrame *PanelFarbe;
    QPushButton *BtnFarbe;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

private:
    // An edit with the working colour's value it shows and the range it is kept in (0..Max).
    struct TField {
        TNumEdit *Edit;
        int (TVsk6DesignerFarbe::*Value)() const;
        void (TVsk6DesignerFarbe::*SetValue)(int);
        int Max;
    };

    void FillEdits(const TNumEdit *aAusser);

    std::array<TField, 7> fFields{};
    std::unique_ptr<TVsk6DesignerFarbe> fFarbe;
    bool fFilling = false;
};

class TFormDesiFarbenDialog : public QDialog {
    Q_OBJECT
public:
    // The colours of the context's document.
    explicit TFormDesiFarbenDialog(TVsk6AppContext &aContext, QWidget *aOwner = nullptr);
    // On OK the value becomes the selected document colour's (0 without selection).
    static bool Execute(TVsk6AppContext &aContext, TColor &aColor, QWidget *aOwner = nullptr);
    // Shows the document colours with the first one that is the value selected.
    void LoadFrom(TColor aColor);
    TColor SelectedColor() const;

    QTableWidget *ListFarben;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

private:
    TVsk6DesignerFarbenliste &fFarben;
};

class TFormDesiFarbenListe : public TVsk6SingleWindow<TFormDesiFarbenListe> {
    Q_OBJECT
public:
    explicit TFormDesiFarbenListe(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    ~TFormDesiFarbenListe() override;

    TVsk6DesignerFarbe *SelectedColor() const;
    void Repaint();

    void Neu() override;
    void Aendern() override;
    void Loeschen() override;
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override;

    QTableWidget *ListFarben;

protected:
    // A change of the colors: the rows anew.
    void FollowChange(TVsk6ChangeKinds aKinds) override;

private:
    TVsk6DesignerFarbenliste &Colors() const;
    // The properties dialog over this window; True on OK.
    bool EditColor(TVsk6DesignerFarbe &aColor);
};
