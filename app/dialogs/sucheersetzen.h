#pragma once
// "Suchen - Ersetzen": finds drawing items over all pages, templates and
// object groups by line width, text, faulty price, picture, font, colour name
// or font size, lists them, and replaces the value of the marked results.

#include "app/core/mdichild.h"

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

class TFormSucheErsetzen : public TFormJXMdiChildVorlage {
    Q_OBJECT
public:
    explicit TFormSucheErsetzen(QWidget *aParent = nullptr);
    ~TFormSucheErsetzen() override;
    static TFormSucheErsetzen *Execute();
    static TFormSucheErsetzen *Instance();
    // "Seite", "Vorlage", "Objekt" or "Unbekannter Seitentyp"; raises for none.
    static QString SeitenTypNameFromContainer(const TPmxContainer *aPmxContainer);

    const std::vector<TSuchenErsetzenItemRec> &Ergebnisse() const { return fListArray; }
    void AddErgebnis(TPmxDrawItem *aItem, TPmxContainer *aContainer, const QString &aWert);
    void ClearErgebnisse();
    // Selects the rows (their results become marked).
    void Markieren(const std::vector<int> &aRows);

    // ---- searches
    void LiniendickeSuchen();
    void TextSuchen();
    void FehlerhaftePreiseSuchen();
    void BitmapsSuchen();
    void SchriftenSuchen(); // fills the font lists
    void SchriftSuchen(const QString &aFont);
    void FarbenSuchen();
    void SchriftgroessenSuchen(); // fills the list of used sizes
    void SchriftgroesseSuchen(const QString &aSize);

    // ---- replacements
    void LiniendickeErsetzen();
    void TextErsetzen();
    void FarbenErsetzen();
    void SchriftgroesseErsetzen();
    // Every item of the document with the used font gets the screen font.
    void SchriftErsetzen();
    // Empty colour names from the colour values, for every item of the document.
    void FarbnamenZuweisen();
    // Opens the page of the result's container name with the result's item selected.
    void ErgebnisOeffnen(int aRow);

    QTabWidget *PageControl1;
    QTableWidget *ListErgebnisse;
    QPushButton *BtnAlleMarkieren;
    // Liniendicke
    TNumEdit *EdLiniendickeVon, *EdLiniendickeBis, *EdLiniendickeNeu;
    QPushButton *BtnLiniendickeSuchen, *BtnLiniendickeErsetzen;
    // Text
    QLineEdit *EdSuchtext, *EdErsetzentext;
    QPushButton *BtnTextSuchen, *BtnTextErsetzen;
    // Fehlerhafte Preise, BitmapListe
    QPushButton *BtnPreiseSuchen, *BtnBitmapsSuchen;
    // Schrift
    QListWidget *LbVerwendeteSchriften, *LbSchriften, *LbNichtInstallierteSchriften;
    QPushButton *BtnSchriftenSuchen, *BtnSchriftErsetzen;
    // Farben
    QComboBox *CbSuchfarbe, *CbErsetzfarbe;
    QPushButton *BtnFarbnamenZuweisen, *BtnFarbenSuchen, *BtnFarbenErsetzen;
    // Schriftgröße
    QListWidget *LbVerwendeteSchriftgroessen;
    TNumEdit *EdSchriftgroesseNeu;
    QPushButton *BtnSchriftgroessenSuchen, *BtnSchriftgroesseErsetzen;

private:
    template <class F> void Suche(F aSuche);
    void Anzeigen();
    void FarbenFuellen();
    // The marked results after the question; empty on No.
    std::vector<TSuchenErsetzenItemRec *> MarkierteNachFrage(const QString &aFrage);
    void NachAenderung();

    std::vector<TSuchenErsetzenItemRec> fListArray;
    bool fAnzeigen = false;
};
