#pragma once
// The colour list dialog: 24 colour slots, each shown in full and as a
// lighter tint, plus black and white. A click picks a colour and closes the
// dialog; each slot can be edited by name and RGB/CMYK values, and a right
// click stores the current colour into a slot. Slots and tint are kept in an
// INI file; a slot without an entry there takes its colour from the line of
// the same number in the custom-colour file of the standard colour dialog.

#include "foundation/color.h"

#include <QDialog>
#include <QFrame>
#include <QString>

#include <array>

class QLabel;
class QPushButton;
class QSpinBox;

// A colour field that reports clicks.
class TPmxColorPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPmxColorPanel(QWidget *aParent = nullptr);
    TColor Color() const { return fColor; }
    void SetColor(TColor aColor);
    // Drawn lowered (the current colour) or raised.
    void SetLowered(bool aLowered);
    bool Lowered() const { return frameShadow() == QFrame::Sunken; }

Q_SIGNALS:
    void LeftClicked();
    void RightPressed();

protected:
    void mousePressEvent(QMouseEvent *aEvent) override;

private:
    TColor fColor = clBlack;
};

class TFormPmxFarbAuswahl : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSlotCount = 24;

    explicit TFormPmxFarbAuswahl(QWidget *aOwner = nullptr);
    // Shows the slots of the two files around the colour; on a pick (True) the colour is the picked one.
    static bool Execute(const QString &aIniFile, const QString &aIniFile2, TColor &aColor);

    // Takes the files and the current colour and loads the slots and the tint.
    void Setup(const QString &aIniFile, const QString &aIniFile2, TColor aColor);
    void LoadAllSlots();
    // Edits slot N (1..24) in the colour input starting with the colour and
    // name; OK stores it in the INI file and reloads the slots.
    void changeColor(TColor aColor, const QString &aName, int N);
    TColor CurrentColor() const { return lColor; }

    QString lIniFile;
    QString lIniFile2;
    TColor lColor = clBlack;
    QSpinBox *EdFarbabstufung;
    TPmxColorPanel *PanelFarbeBlack;
    TPmxColorPanel *PanelFarbewhite;
    // Index 0 is slot 1.
    std::array<TPmxColorPanel *, kSlotCount> PanelFarbe{};
    std::array<TPmxColorPanel *, kSlotCount> PanelFarbeP1{};
    std::array<QLabel *, kSlotCount> LabBezeichnung{};
    std::array<QLabel *, kSlotCount> labFarbe{};
    std::array<QPushButton *, kSlotCount> BtnFarbeAendern{};
    QPushButton *BtnCancel;

private:
    void LoadSlot(int N, const QStringList &aFallbackLines);
    void Pick(TColor aColor);
    void GradationChanged();
    QString ReadIni(const QString &aSection, const QString &aKey) const;
    void WriteIni(const QString &aSection, const QString &aKey, const QString &aValue) const;
};
