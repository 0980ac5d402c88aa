#pragma once
// The document's pictures: the list window "Bilderliste" with its filter,
// preview, usage list, resizing, saving and importing, and the properties
// dialog of one picture with loading and the clipboard.

#include "app/pages/windowhelpers.h"
#include "Pmx/picturelist.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTableWidget;
class TjxDateEdit;
class TPmxContainer;
class TVsk6DesiPictureList;

// The filter of the picture-open dialogs.
extern const QString kPictureFileFilter;

// A widget that paints what its callback draws.
class TPicturePreview : public QWidget {
    Q_OBJECT
public:
    explicit TPicturePreview(QWidget *aParent = nullptr) : QWidget(aParent) {}
    std::function<void(QPainter &aPainter, const QRect &aRect)> OnPaint;

protected:
    void paintEvent(QPaintEvent *aEvent) override;
};

class TFormDesiBildEigenschaften : public QDialog {
    Q_OBJECT
public:
    // Picture files are chosen through the context's file chooser.
    explicit TFormDesiBildEigenschaften(TVsk6AppContext &aContext, QWidget *aOwner = nullptr);
    ~TFormDesiBildEigenschaften() override;
    // True on OK. OK after "Bild laden" refused a file, while the dialog holds
    // no picture, stores nothing and counts as Cancel.
    static bool Execute(TVsk6AppContext &aContext, TPmxPictureListItem &aEintrag, QWidget *aOwner = nullptr);
    void LoadFrom(const TPmxPictureListItem &aEintrag);
    void StoreTo(TPmxPictureListItem &aEintrag) const;

    // Loads the file into the working picture of its kind; raises when it
    // cannot, the working pictures as they were.
    void LoadPictureFile(const QString &aFileName);
    // Takes the clipboard's metafile or bitmap; a message when it holds none or fails.
    void PastePicture();
    // Puts the working picture on the clipboard (a PDF is not copied).
    void CopyPicture();
    TPmxPictureListItemPictureType Kind() const { return fKind; }
    // The last file loaded was refused and the dialog holds no picture to take.
    bool NothingToTake() const { return fLoadRefused && fWorking->PictureEmpty(); }
    const TPmxPictureListItem &WorkingCopy() const { return *fWorking; }

    QLineEdit *EdName;
    TjxDateEdit *EdDate;
    TPicturePreview *PaintBox1;
    QPushButton *BtnBildLaden;
    QPushButton *BtnBildEinfuegen;
    QPushButton *BtnBildKopieren;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

protected:
    // Resizing the preview's room refits a PDF page.
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    // The working picture of the chosen kind in the preview: at its own size,
    // a PDF page fitted into the room keeping its aspect.
    void ShowWorkingPicture();

    TVsk6AppContext &fContext;
    QScrollArea *fPreviewArea;
    // The working copies of every kind live in an entry of their own.
    std::unique_ptr<TPmxPictureListItem> fWorking;
    TPmxPictureListItemPictureType fKind = ptBitmap;
    double fDate = 0, fDateShown = 0;
    bool fLoadRefused = false;
};

class TFormBilderListe : public TVsk6SingleWindow<TFormBilderListe> {
    Q_OBJECT
public:
    explicit TFormBilderListe(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    ~TFormBilderListe() override;
    static TFormBilderListe *Execute(TVsk6AppContext &aContext);

    TPmxPictureListItem *SelectedPicture() const;
    const QList<TPmxPictureListItem *> &Filtered() const { return fFiltered; }
    // The entries whose name holds the filter text; no row selected afterwards.
    void Filter();
    // Preview and usage list after a change of the selection, which it raises;
    // without a selected picture both are empty.
    void ListBilderClick();
    void FillUsageList();

    void Neu() override;
    void Aendern() override;
    void Loeschen() override;
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override;

    void ChangePictureSize();
    void SaveToFile();
    // Each file into a new entry, all of them within one picture budget; a file
    // that fails is reported (by its place, from 1, and why) and its entry removed.
    void ImportPictures(const QStringList &aFiles);
    // Opens the window of the usage row's container (nothing when it has gone).
    void OpenUsage(int aRow);

    QLineEdit *EdFilter;
    QTableWidget *ListBilder;
    QScrollArea *ScrollBox1;
    TPicturePreview *PaintBox1;
    QCheckBox *ChkFitToWindow;
    QTableWidget *ListSeitenListe;
    QAction *MiBildgroesseAendern;
    QAction *MiInDateiSpeichern;
    QAction *MiBilderImportieren;

protected:
    // PDF pictures that can be drawn again (Appearance raised alone): their
    // sizes and the preview anew.
    void FollowChange(TVsk6ChangeKinds aKinds) override;
    // Resizing the scroll box refits the preview.
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    // The first showing fits the picture columns (FitColumns); after it, every
    // change of the rows does.
    void showEvent(QShowEvent *aEvent) override;

private:
    TVsk6DesiPictureList &Pictures() const;
    // The picture columns as wide as their titles and cells, and the lists'
    // side as wide as they are, as far as the preview keeps its least width.
    void FitColumns();
    // The properties dialog over this window; True on OK.
    bool EditPicture(TPmxPictureListItem &aPicture);
    void Repaint();
    // The preview's size, fitted to the window or the picture's own, and the preview drawn anew.
    void FitPreview();
    // The selected picture changed: its row, preview and usage list (its
    // resolution there) anew, and the boards that show it draw it anew.
    void PictureChanged(const TPmxPictureListItem &aPicture);

    QList<TPmxPictureListItem *> fFiltered;
    QList<TPmxContainer *> fUsage;
    QSplitter *fSplitter;
    bool fFitting = false;
    bool fColumnsFitted = false;
};
