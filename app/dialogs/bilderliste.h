#pragma once
// The document's pictures: the list window "Bilderliste" with its filter,
// preview, usage list, resizing, saving and importing, and the properties
// dialog of one picture with loading and the clipboard.

#include "app/core/mdichild.h"
#include "Pmx/picturelist.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class TjxDateEdit;
class TPmxContainer;

// The filter of the picture-open dialogs.
extern const QString kBildDateiFilter;

// A widget that paints what its callback draws.
class TBildVorschau : public QWidget {
    Q_OBJECT
public:
    explicit TBildVorschau(QWidget *aParent = nullptr) : QWidget(aParent) {}
    std::function<void(QPainter &aPainter, const QRect &aRect)> Zeichnen;

protected:
    void paintEvent(QPaintEvent *aEvent) override;
};

class TFormDesiBildEigenschaften : public QDialog {
    Q_OBJECT
public:
    explicit TFormDesiBildEigenschaften(QWidget *aOwner = nullptr);
    ~TFormDesiBildEigenschaften() override;
    // True on OK.
    static bool Execute(TPmxPictureListItem &aEintrag, QWidget *aOwner = nullptr);
    void LoadFrom(const TPmxPictureListItem &aEintrag);
    void StoreTo(TPmxPictureListItem &aEintrag) const;

    // Loads the file into the working picture of its kind; raises when it cannot.
    void BildLaden(const QString &aFileName);
    // Takes the clipboard's metafile or bitmap; a message when it holds none or fails.
    void BildEinfuegen();
    // Puts the working picture on the clipboard (a PDF is not copied).
    void BildKopieren();
    TPmxPictureListItemPictureType Art() const { return fArt; }
    const TPmxPictureListItem &Arbeitskopie() const { return *fArbeit; }

    QLineEdit *EdName;
    TjxDateEdit *EdDate;
    TBildVorschau *PaintBox1;
    QPushButton *BtnBildLaden;
    QPushButton *BtnBildEinfuegen;
    QPushButton *BtnBildKopieren;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

private:
    // The working copies of every kind live in an entry of their own.
    std::unique_ptr<TPmxPictureListItem> fArbeit;
    TPmxPictureListItemPictureType fArt = ptBitmap;
    double fDatum = 0, fDatumAngezeigt = 0;
};

class TFormBilderListe : public TFormJXMdiChildVorlage {
    Q_OBJECT
public:
    explicit TFormBilderListe(QWidget *aParent = nullptr);
    ~TFormBilderListe() override;
    static TFormBilderListe *Execute();
    static TFormBilderListe *Instance();

    TPmxPictureListItem *SelectedBild() const;
    const QList<TPmxPictureListItem *> &Gefiltert() const { return fGefiltert; }
    // The entries whose name holds the filter text; no row selected afterwards.
    void Filter();
    // Preview size, preview and usage list after a change of the selection.
    void ListBilderClick();
    void FillSeitenListe();

    void Neu() override;
    void Aendern() override;
    void Loeschen() override;
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override;

    void BildgroesseAendern();
    void InDateiSpeichern();
    // Each file into a new entry; a file that fails is reported and its entry removed.
    void BilderImportieren(const QStringList &aFiles);

    // Replaceable for tests: the properties dialog and the choice of files to import.
    std::function<bool(TPmxPictureListItem &aEintrag, QWidget *aOwner)> EigenschaftenDialog;
    std::function<QStringList(QWidget *aOwner)> BilderWaehlen;

    QLineEdit *EdFilter;
    QTableWidget *ListBilder;
    QScrollArea *ScrollBox1;
    TBildVorschau *PaintBox1;
    QCheckBox *ChkAufFenstergroesse;
    QTableWidget *ListSeitenListe;
    QAction *MiBildgroesseAendern;
    QAction *MiInDateiSpeichern;
    QAction *MiBilderImportieren;

protected:
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    void Repaint();
    void ButtonsAktualisieren();
    void ListSeitenListeDblClick(int aRow);

    QList<TPmxPictureListItem *> fGefiltert;
    QList<TPmxContainer *> fVerwendung;
};
