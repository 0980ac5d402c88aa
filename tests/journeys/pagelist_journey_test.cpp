// The page list "Inhalt" with the example document: "Seiten auto. einfügen"
// makes pages that have a size whatever they take it from, and the filter
// shows each page's own sheet.
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "app/dialogs/pagepropertydialogs.h"
#include "support/modalanswerer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class PageListJourney : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        StartWithDocument(CopyExample(VskExamples::kDocumentFile));
    }
    TVsk6DesiSeitenListe &Pages() const { return *context->Root().Seitenliste(); }
    QTableView *List() const { return NamedChild<QTableView>(*window, QStringLiteral("ListInhalt")); }
    QStringList Sheets() const {
        QStringList sheets;
        for (int row = 0; row < List()->model()->rowCount(); ++row)
            sheets << List()->model()->index(row, 0).data().toString();
        return sheets;
    }
};

} // namespace

// One page for the catalogue's lens, made without a page to copy and without
// a template, from a page, and with a template: it measures 20 x 30 cm as a
// page of "Neu" does, the page's size, or the template's.
TEST_F(PageListJourney, PagesInsertedAutomaticallyHaveASize) {
    Pages().DesiSeiteFromName(QStringLiteral("Veredelungen"))->SetDrawDrawWidth(15);
    Pages().DesiSeiteFromName(QStringLiteral("Veredelungen"))->SetDrawDrawHeight(10);
    TVsk6DesiSeitenVorlage *vorlage = context->Root().SeitenVorlagenListe()->SeitenVorlageFromIndex(0);
    vorlage->SetDrawDrawWidth(21);
    vorlage->SetDrawDrawHeight(29.7);
    const struct {
        const char *CopyFrom;
        const char *Template;
        const char *Size; // cm
    } cases[] = {
        {"", "", "20 x 30"},
        {"Veredelungen", "", "15 x 10"},
        {"", "Standardseite", "21 x 29.7"},
    };
    Click("SbInhalt");
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.CopyFrom << "\" \"" << c.Template << '"');
        const int before = Pages().Count();
        notifier.QueueAnswer(mrYes); // "Sollen die Seiten erzeugt werden?"
        TModalAnswerer<TFormSeitenAutomatischEinfuegen> answer([&](TFormSeitenAutomatischEinfuegen &d) {
            ASSERT_GE(d.LbGlasliste->count(), 1);
            d.LbGlasliste->item(0)->setSelected(true);
            d.CbInhaltKopierenVon->setCurrentText(QString::fromUtf8(c.CopyFrom));
            d.CbSeitenvorlagen->setCurrentText(QString::fromUtf8(c.Template));
            d.BtnOK->click();
        });
        NamedChild<QPushButton>(*window, QStringLiteral("BtnInsertPagesAuto"))->click();
        ASSERT_TRUE(answer.Shown());
        ASSERT_EQ(Pages().Count(), before + 1);
        const TVsk6DesiSeite &made = *Pages().DesiSeiteFromIndex(before);
        EXPECT_EQ(QStringLiteral("%1 x %2").arg(made.DrawDrawWidth()).arg(made.DrawDrawHeight()),
                  QLatin1String(c.Size));
        EXPECT_EQ(made.SeitenVorlagenName(), QString::fromUtf8(c.Template));
    }
    EXPECT_EQ(Messages(), QStringList(3, QStringLiteral("Sollen die Seiten erzeugt werden?")));
}

// With four pages the filter shows the pages it keeps under their own sheet
// and number in the document, not numbered anew.
TEST_F(PageListJourney, FilteredPagesKeepTheirSheet) {
    Pages().InsertNewPage(QStringLiteral("Einstärken 1.6"));
    Pages().InsertNewPage(QStringLiteral("Einstärken 1.67"));
    Click("SbInhalt");
    EXPECT_EQ(Sheets(), Strs({"001 - 1", "001 - 2", "002 - 1", "002 - 2"}));
    auto *filter = NamedChild<QLineEdit>(*window, QStringLiteral("EdFilter"));
    QTest::keyClicks(filter, QStringLiteral("Ein"));
    EXPECT_EQ(Sheets(), Strs({"001 - 1", "002 - 1", "002 - 2"}));
    filter->clear();
    QTest::keyClicks(filter, QStringLiteral("1.6"));
    EXPECT_EQ(Sheets(), Strs({"002 - 1", "002 - 2"}));
}
