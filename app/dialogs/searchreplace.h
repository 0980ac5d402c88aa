#pragma once
// "Suchen - Ersetzen": finds drawing items over all pages, templates and
// object groups by line width, text, faulty price, picture, font, colour name
// or font size, lists them, and replaces the value of the marked results.

#include "app/pages/windowhelpers.h"

#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TNumEdit;
class TPmxContainer;
class TPmxDrawItem;

struct TSuchenErsetzenItemRec {
    TPmxDrawItem *DrawItem = nullptr;
    TPmxContainer *PmxContainer = nullptr;
    QString SeitenTyp;
    QString SeitenObjektName;
    QString Element;
    QString Wert;
    bool markiert = false;
};

class TFormSucheErsetzen : public TVsk6SingleWindow<TFormSucheErsetzen> {
    Q_OBJECT
public:
    explicit TFormSucheErsetzen(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    ~TFormSucheErsetzen() override;
    static TFormSucheErsetzen *Execute(TVsk6AppContext &aContext);
    // "Seite", "Vorlage", "Objekt" or "Unbekannter Seitentyp"; raises for none.
    static QString SeitenTypNameFromContainer(const TPmxContainer *aPmxContainer);

    const std::vector<TSuchenErsetzenItemRec> &Results() const { return fListArray; }
    void AddResult(TPmxDrawItem *aItem, TPmxContainer *aContainer, const QString &aWert);
    void ClearResults();
    // Selects the rows (their results become marked).
    void Mark(const std::vector<int> &aRows);

    // ---- searches
    void SearchLineWidths();
    void SearchTexts();
    void SearchFaultyPrices();
    void SearchBitmaps();
    void FillFontLists(); // fills the font lists
    void SearchFont(const QString &aFont);
    void SearchColors();
    void FillFontSizes(); // fills the list of used sizes
    void SearchFontSize(const QString &aSize);

    // ---- replacements
    void ReplaceLineWidths();
    void ReplaceTexts();
    void ReplaceColors();
    void ReplaceFontSizes();
    // Every item of the document with the used font gets the screen font.
    void ReplaceFont();
    // Empty colour names from the colour values, for every item of the document.
    void AssignColorNames();
    // Opens the page of the result's container name with the result's item selected.
    void OpenResult(int aRow);

    QTabWidget *PageControl1;
    QTableWidget *ListResults;
    QPushButton *BtnMarkAll;
    // Liniendicke
    TNumEdit *EdLineWidthFrom, *EdLineWidthTo, *EdLineWidthNew;
    QPushButton *BtnLineWidthSearch, *BtnLineWidthReplace;
    // Text
    QLineEdit *EdSearchText, *EdReplaceText;
    QPushButton *BtnTextSearch, *BtnTextReplace;
    // Fehlerhafte Preise, BitmapListe
    QPushButton *BtnPricesSearch, *BtnBitmapsSearch;
    // Schrift
    QListWidget *LbUsedFonts, *LbScreenFonts, *LbMissingFonts;
    QPushButton *BtnFontsSearch, *BtnFontReplace;
    // Colours
    QComboBox *CbSearchColor, *CbReplaceColor;
    QPushButton *BtnAssignColorNames, *BtnColorsSearch, *BtnColorsReplace;
    // Schriftgröße
    QListWidget *LbUsedFontSizes;
    TNumEdit *EdFontSizeNew;
    QPushButton *BtnFontSizesSearch, *BtnFontSizeReplace;

private:
    QWidget *CreateLineWidthTab();
    QWidget *CreateTextTab();
    QWidget *CreateSearchButtonTab(QPushButton *&aButton, const char *aName);
    QWidget *CreateFontTab();
    QWidget *CreateColorTab();
    QWidget *CreateFontSizeTab();
    void ConnectControls();
    TVsk6DesignerBaseObject &Root() const { return Context().Root(); }
    template <class F> void RunSearch(F aSuche);
    void ShowResults();
    void FillColorChoices();
    // The marked results whose items still live.
    std::vector<TSuchenErsetzenItemRec *> MarkedResults();
    // The marked results after the question aFrage; empty on No. Without a
    // marked result it says so, and with a refusal it shows that, both in
    // place of the question. A replacement with none changes nothing and
    // raises nothing.
    std::vector<TSuchenErsetzenItemRec *> MarkedAfterQuestion(const QString &aFrage,
                                                             const QString &aRefusal = QString());
    // The results shown anew and the change of the drawing raised: what a
    // replacement that changed items ends with.
    void AfterChange();

    std::vector<TSuchenErsetzenItemRec> fListArray;
    bool fShowing = false;
};
