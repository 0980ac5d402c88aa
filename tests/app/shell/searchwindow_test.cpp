// "Bearbeiten ▸ Suchen - Ersetzen" opened from the main window: the fonts
// of the document on the tab "Schrift".
#include "shellfixture.h"

#include "app/dialogs/searchreplace.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "foundation/fontsubstitutes.h"
#include "Pmx/textitem.h"

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Returns the item texts in row order, so comparing them with a literal list checks order and
// duplicates too.
QStringList Texts(const QListWidget *aList) {
    QStringList texts;
    for (int i = 0; i < aList->count(); ++i) texts << aList->item(i)->text();
    return texts;
}

// Spreads five distinct font names over two pages, a template and a group, then compares the lists
// of used and missing fonts as a whole.
TEST_F(ShellTest, FontTabListsEachFontOnceAndOnlyTheOnesThatCannotBeDrawnAsMissing) {
    // Arial, Times New Roman and Courier New are drawn with the Liberation families.
    for (const char *family : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
        if (!FontFamilyNames().contains(QString::fromUtf8(family)))
            GTEST_SKIP() << family << " is not installed: the fonts it stands in for would be listed as missing";
    MakeWindow();
    TVsk6DesignerBaseObject &root = context->Root();
    // The font is set before the item is moved into the container, since the local pointer is
    // empty afterwards.
    const auto addText = [](TCustomVsk6DesiPmxContainer *aContainer, const char *aFont) {
        auto item = std::make_unique<TPmxDIText>();
        item->SetFontName(QString::fromUtf8(aFont));
        aContainer->AddDrawItemX(std::move(item), QStringLiteral("Text"));
    };
    // Arial in every kind of container and twice on one page, once in other letter case.
    TVsk6DesiSeite *eins = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Eins"));
    TVsk6DesiSeite *zwei = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Zwei"));
    TVsk6DesiSeitenVorlage *vorlage = root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Vorlage"));
    TVsk6DesiObjektGruppe *gruppe = root.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Gruppe"));
    for (TCustomVsk6DesiPmxContainer *c : std::initializer_list<TCustomVsk6DesiPmxContainer *>{eins, zwei, vorlage, gruppe})
        addText(c, "Arial");
    addText(eins, "Arial");
    // The loop, the second text on "Eins" and this one make six uses of Arial, for which one
    // entry, spelled "Arial", is expected.
    addText(zwei, "ARIAL");
    addText(zwei, "Times New Roman");
    addText(vorlage, "Courier New");
    // Named by the document itself, this family is expected in the used list beside Times New
    // Roman, the font it stands in for.
    addText(gruppe, "Liberation Serif");
    addText(eins, "Nirgends Installiert Grotesk");
    // Used in two containers, the font must still be listed as missing only once.
    addText(gruppe, "Nirgends Installiert Grotesk");

    Find<QAction>("MiSuchenErsetzen")->trigger();
    auto *form = qobject_cast<TFormSucheErsetzen *>(window->MdiArea()->activeSubWindow()->widget());
    ASSERT_NE(form, nullptr);
    QTabWidget *tabs = form->PageControl1;
    // The tab is found by its caption, so its position may change; the assertion below stops the
    // test if no tab has that caption.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QStringLiteral("Schrift")) tabs->setCurrentIndex(i);
    ASSERT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Schrift"));
    auto *search = form->findChild<QPushButton *>(QStringLiteral("BtnFontsSearch"));
    // Controls on a tab that is not current are not visible, so this also confirms that the switch
    // of tab took effect.
    ASSERT_TRUE(search && search->isVisible());
    for (int round = 0; round < 2; ++round) { // a second search fills the lists anew
        QTest::mouseClick(search, Qt::LeftButton);
        // Expected in alphabetical order, not in the order of insertion: Times New Roman was added
        // before Courier New.
        EXPECT_EQ(Texts(form->LbUsedFonts),
                  QStringList({QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Liberation Serif"),
                               QStringLiteral("Nirgends Installiert Grotesk"), QStringLiteral("Times New Roman")}));
        EXPECT_EQ(Texts(form->LbMissingFonts), QStringList{QStringLiteral("Nirgends Installiert Grotesk")});
        // No text item uses Liberation Sans, so its entry must come from the installed fonts,
        // where the check at the top found it.
        EXPECT_FALSE(form->LbScreenFonts->findItems(QStringLiteral("Liberation Sans"), Qt::MatchExactly).isEmpty());
    }
}

} // namespace
