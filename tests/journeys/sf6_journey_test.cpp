// Importing an SF6 archive through the main window: the progress window, the
// lens and surcharge boxes of the tool panel, code substitution on the pages,
// and a damaged archive that leaves the catalogue as it was.
#include "journeyfixture.h"

#include "examples/examplecontent.h"

#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "foundation/inifile.h"

#include <QAction>
#include <QComboBox>
#include <QFile>

namespace {

class Sf6Journey : public JourneyTest {
protected:
    QAction *Import() const { return window->findChild<QAction *>(QStringLiteral("MiImportSf6Datei")); }
    QStringList Entries(const char *aBox) const {
        QStringList texts;
        const auto *box = window->findChild<QComboBox *>(QLatin1String(aBox));
        EXPECT_TRUE(box) << aBox;
        for (int i = 0; box && i < box->count(); ++i) texts << box->itemText(i);
        return texts;
    }
    // A price item of the old lens code on a new page of the open document.
    TPmxDIVSKData *OldItem() {
        TVsk6DesiSeite *seite = context->Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Alt"));
        auto item = std::make_unique<TPmxDIVSKData>();
        TPmxDIVSKData *p = item.get();
        p->SetGlascode(QStringLiteral("OLD"));
        p->SetDMSlash(QStringLiteral("65"));
        seite->AddDrawItemX(std::move(item), QStringLiteral("P"));
        return p;
    }
};

} // namespace

TEST_F(Sf6Journey, ImportFillsThePanelAndReplacesOldCodes) {
    const QString katalog = CopyExample(VskExamples::kCatalogueFile);
    Start();
    TPmxDIVSKData *item = OldItem();
    progress.Events.clear();
    Choose(Import(), katalog);

    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(progress.Events, Strs({"show Daten werden geladen.|Bitte warten...", "hide"}));
    EXPECT_EQ(Entries("CbGlas"), Strs({"Einstärken 1.5"}));
    for (const char *box : {"CbZuschlag1", "CbZuschlag2", "CbZuschlag5"}) {
        const QStringList entries = Entries(box);
        ASSERT_FALSE(entries.isEmpty()) << box;
        EXPECT_EQ(entries.first(), QString()) << box;
        EXPECT_TRUE(entries.filter(QStringLiteral("Hartschicht")).size() == 1 &&
                    entries.filter(QStringLiteral("Entspiegelung")).size() == 1)
            << box << ": " << entries.join(u'|').toStdString();
    }
    EXPECT_EQ(item->Glascode(), QStringLiteral("ABC"));
    // The import is no document: the designer's history stays empty.
    EXPECT_FALSE(QFile::exists(IniFile()) &&
                 !TjxIniFile(IniFile()).ReadString(QStringLiteral("FileHistory"), QStringLiteral("jxg001"), QString()).isEmpty());
    EXPECT_FALSE(window->findChild<QAction *>(QStringLiteral("MiVSKDesiFile1"))->isVisible());
}

TEST_F(Sf6Journey, DamagedArchiveIsReportedAndTheCatalogueStays) {
    const QString katalog = CopyExample(VskExamples::kCatalogueFile);
    const QString kaputt = CutCopy(katalog, QStringLiteral("kaputt.zip"), 600);
    Start();
    Choose(Import(), katalog);
    ASSERT_EQ(context->Root().Vsk6Dataobject()->Glasliste().Count(), 1);

    Choose(Import(), kaputt);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_FALSE(Messages().at(0).isEmpty());
    EXPECT_NE(Messages().at(0), QStringLiteral("Fehler")) << "the message names no reason";
    EXPECT_EQ(context->Root().Vsk6Dataobject()->Glasliste().Count(), 1);
    EXPECT_EQ(Entries("CbGlas"), Strs({"Einstärken 1.5"}));
}
