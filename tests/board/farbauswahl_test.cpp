// The colour list dialog: slots from the INI file and from the custom-colour
// fallback file, the tint, editing a slot by its button and by a right click,
// picking a colour and Cancel.

#include "board/widgets/farbauswahl.h"
#include "board/widgets/iteminputdlgs.h"

#include "Pmx/pmxprocs.h"
#include "foundation/inifile.h"
#include "support/modalanswerer.h"

#include "support/testutil.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the colour list dialog against real files in a temporary directory. The fixture writes an
// INI file and a fallback file for each test, the dialog loads both through Setup or Execute, and
// stored entries are read back from the INI file instead of from the form. Panels and buttons are
// indexed from 0 while INI keys count from 1, so PanelFarbe[19] belongs to key 20. The dialogs are
// modal: an answerer has to exist before the click or call that opens one, and its scope ends
// before the next is needed.
class ColorChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath(QStringLiteral("farben.ini"));
        fallback = dir.filePath(QStringLiteral("eigene.txt"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Colours are stored here as decimal R;G;B. Only keys 1 and 20 are filled, so the slots
        // between them have to show what the fallback file gives.
        f.write("[FarbWerte]\r\n1=255;0;0\r\n20=0;0;255\r\n[Farbbezeichnung]\r\n1=Signalrot\r\n20=Tiefblau\r\n"
                "[Farbabstufung]\r\n1=50\r\n");
        f.close();
        QFile g(fallback);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        // These values are hexadecimal with blue in the highest byte, unlike the INI file's R;G;B
        // order. The first line is hidden by key 1 of the INI file and shows only when a form is
        // set up without one.
        g.write("ColorA=FFFFFF\r\nColorB=0\r\nColorC=FF0000\r\n");
    }
    // Takes the key as the INI file counts it, from 1: the entry for PanelFarbe[4] is read with n
    // = 5.
    QString Read(const char *section, int n) {
        return ProfileStringReadWrite(QString::fromLatin1(section), QString::number(n), QString(), QString(), ini,
                                      false);
    }
    // sendEvent delivers the press directly, so a dialog opened by the handler has been answered
    // and closed when this returns. No release follows; the panels have to react to the press
    // alone.
    static void RightPress(QWidget &w) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }
    static void LeftPress(QWidget &w) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }

    // QTemporaryDir removes the directory with its files when the fixture object goes. GoogleTest
    // makes a new fixture object per test, so edits stored by one test do not reach the next.
    QTemporaryDir dir;
    QString ini;
    QString fallback;
};

TEST_F(ColorChoiceTest, SlotsFromIniAndFallback) {
    TFormPmxFarbAuswahl form;
    // Blue is chosen as the current colour because two slots hold it: slot 3 from the fallback
    // file and slot 20 from the INI file.
    form.Setup(ini, fallback, RGBToColor(0, 0, 255));
    const TColor red = RGBToColor(255, 0, 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Farbauswahl"));
    EXPECT_EQ(form.PanelFarbe[0]->Color(), red);
    EXPECT_EQ(form.PanelFarbeP1[0]->Color(), CMYKTintColor(red, 50));
    // Guards the line above, which would also hold if the tint left red unchanged.
    EXPECT_NE(form.PanelFarbeP1[0]->Color(), red);
    EXPECT_EQ(form.LabBezeichnung[0]->text(), QStringLiteral("Signalrot"));
    EXPECT_EQ(form.labFarbe[0]->text(), QStringLiteral("(R:255 G:0 B:0)(c:0 m:100 y:100 k:0)"));
    // Slot 3 takes line 3 of the fallback file: a TColor, so FF0000 is blue.
    EXPECT_EQ(form.PanelFarbe[2]->Color(), clBlue);
    EXPECT_EQ(form.LabBezeichnung[2]->text(), QString());
    EXPECT_EQ(form.PanelFarbe[0]->Color(), red);
    EXPECT_EQ(form.PanelFarbe[1]->Color(), clBlack);
    EXPECT_EQ(form.PanelFarbe[3]->Color(), clBlack); // beyond the file's lines
    // The current colour is lowered wherever it shows.
    EXPECT_TRUE(form.PanelFarbe[19]->Lowered());
    EXPECT_TRUE(form.PanelFarbe[2]->Lowered());
    EXPECT_FALSE(form.PanelFarbe[0]->Lowered());
    EXPECT_FALSE(form.PanelFarbeBlack->Lowered());

    // A new tint is stored and shown.
    form.EdFarbabstufung->setValue(20);
    // The new value is in the file as soon as the spin box changes; no button confirms it.
    EXPECT_EQ(Read("Farbabstufung", 1), QStringLiteral("20"));
    EXPECT_EQ(form.PanelFarbeP1[0]->Color(), CMYKTintColor(red, 20));

    // Without an INI file every slot comes from the fallback file and nothing is stored.
    TFormPmxFarbAuswahl plain;
    plain.Setup(QString(), fallback, clBlack);
    EXPECT_EQ(plain.PanelFarbe[0]->Color(), clWhite);
    EXPECT_TRUE(plain.PanelFarbeBlack->Lowered());
    plain.EdFarbabstufung->setValue(10);
}

TEST_F(ColorChoiceTest, EditingSlots) {
    TFormPmxFarbAuswahl form;
    const TColor green = RGBToColor(0, 255, 0);
    form.Setup(ini, fallback, green);
    QString startName;
    TColor startColor = 0;
    {
        TModalAnswerer<TFormPmxFarbAuswahl2> a([&](TFormPmxFarbAuswahl2 &d) {
            startName = d.EdFarbNAme->text();
            startColor = d.PreviewColor();
            d.EdFarbNAme->setText(QStringLiteral("Mitternacht"));
            // Only blue is changed, so 0;0;255 has to become 0;0;128 with red and green kept.
            d.EdB->setValue(128);
            d.BtnOK->click();
        });
        form.BtnFarbeAendern[19]->click();
    }
    EXPECT_EQ(startName, QStringLiteral("Tiefblau"));
    EXPECT_EQ(startColor, RGBToColor(0, 0, 255));
    EXPECT_EQ(Read("FarbWerte", 20), QStringLiteral("0;0;128"));
    EXPECT_EQ(Read("Farbbezeichnung", 20), QStringLiteral("Mitternacht"));
    EXPECT_EQ(form.PanelFarbe[19]->Color(), RGBToColor(0, 0, 128));

    // A right click stores the current colour into the slot, with an empty name to start.
    {
        TModalAnswerer<TFormPmxFarbAuswahl2> a([&](TFormPmxFarbAuswahl2 &d) {
            startName = d.EdFarbNAme->text();
            startColor = d.PreviewColor();
            d.BtnOK->click();
        });
        // Slot 5 has no INI entry and no line in the fallback file, so the green seen in the input
        // can only be the current colour.
        RightPress(*form.PanelFarbe[4]);
    }
    EXPECT_EQ(startName, QString());
    EXPECT_EQ(startColor, green);
    EXPECT_EQ(Read("FarbWerte", 5), QStringLiteral("0;255;0"));
    EXPECT_EQ(form.PanelFarbe[4]->Color(), green);
    EXPECT_TRUE(form.PanelFarbe[4]->Lowered());

    // Cancel in the colour input changes nothing.
    TModalAnswerer<TFormPmxFarbAuswahl2> a([](TFormPmxFarbAuswahl2 &d) {
        d.EdR->setValue(99);
        d.BtnCancel->click();
    });
    form.BtnFarbeAendern[0]->click();
    // Red was set to 99 in the input, yet the stored entry still has 255.
    EXPECT_EQ(Read("FarbWerte", 1), QStringLiteral("255;0;0"));
}

TEST_F(ColorChoiceTest, PickAndCancel) {
    TColor color = clWhite;
    {
        TModalAnswerer<TFormPmxFarbAuswahl> a([](TFormPmxFarbAuswahl &d) { LeftPress(*d.PanelFarbeP1[0]); });
        // Execute returns true although no OK button is clicked: pressing a panel both picks its
        // colour and closes the dialog.
        EXPECT_TRUE(TFormPmxFarbAuswahl::Execute(ini, fallback, color));
    }
    EXPECT_EQ(color, CMYKTintColor(RGBToColor(255, 0, 0), 50));
    {
        TModalAnswerer<TFormPmxFarbAuswahl> a([](TFormPmxFarbAuswahl &d) { LeftPress(*d.PanelFarbeBlack); });
        EXPECT_TRUE(TFormPmxFarbAuswahl::Execute(ini, fallback, color));
    }
    EXPECT_EQ(color, clBlack);
    TModalAnswerer<TFormPmxFarbAuswahl> a([](TFormPmxFarbAuswahl &d) { d.BtnCancel->click(); });
    EXPECT_FALSE(TFormPmxFarbAuswahl::Execute(ini, fallback, color));
    // Still the black of the pick before, since Cancel leaves the caller's variable alone.
    EXPECT_EQ(color, clBlack);
}

} // namespace
