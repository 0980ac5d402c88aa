#pragma once
// The document variables "Variablen" with the dialog of one variable, and
// the font list "Schriftenliste" of the text items over all containers.

#include "app/pages/windowhelpers.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TPmxContainer;
class TPmxDrawItem;
class TVsk6DesignerBaseObject;
class TVsk6DesignerVariable;
class TVsk6DesignerVariablenListe;

class TFormVariablenEigenschaften : public QDialog {
    Q_OBJECT
public:
    explicit TFormVariablenEigenschaften(QWidget *aOwner = nullptr);
    // False at once without a variable; True on OK.
    static bool Execute(TVsk6DesignerVariable *aVariable, QWidget *aOwner = nullptr);
    void LoadFrom(const TVsk6DesignerVariable &aVariable);
    void StoreTo(TVsk6DesignerVariable &aVariable) const;

    QLineEdit *EdName;
    QLineEdit *EdWert;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};

class TFormVariablenListe : public TVsk6SingleWindow<TFormVariablenListe> {
    Q_OBJECT
public:
    explicit TFormVariablenListe(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    ~TFormVariablenListe() override;

    TVsk6DesignerVariable *SelectedVariable() const;
    void Repaint();

    void Neu() override;
    void Aendern() override;
    void Loeschen() override;
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override;

    QTableWidget *ListVariablen;

protected:
    // A change of the variables: the rows anew.
    void FollowChange(TVsk6ChangeKinds aKinds) override;

private:
    TVsk6DesignerVariablenListe &Variables() const;
    // The variable's dialog over this window; True on OK.
    bool EditVariable(TVsk6DesignerVariable *aVariable);
};

// One row of the font list.
struct TSchriftenListenObject {
    TPmxContainer *PmxContainer = nullptr;
    TPmxDrawItem *DrawItem = nullptr;
    QString ContainerName;
    QString ItemName;
    QString FontName;
    double FontSize = 0;
};

// The text and multi-line text items of every page, template and object
// group, in list and item order.
std::vector<TSchriftenListenObject> CollectFontRows(const TVsk6DesignerBaseObject &aRoot);

class TFormDesiSchriftenliste : public TVsk6SingleWindow<TFormDesiSchriftenliste> {
    Q_OBJECT
public:
    explicit TFormDesiSchriftenliste(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    ~TFormDesiSchriftenliste() override;
    // The context's open window or a new one, refilled and shown.
    static TFormDesiSchriftenliste *Execute(TVsk6AppContext &aContext);

    void FillListSchriften();
    const std::vector<TSchriftenListenObject> &Rows() const { return fRows; }

    QPushButton *BtnLaden;
    QTableWidget *ListSchriften;

private:
    std::vector<TSchriftenListenObject> fRows;
};
