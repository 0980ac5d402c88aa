// The setting frames: page links with auto-linking, register colours, layer
// rows and speed switches.

#include "evskfixture.h"

#include "app/evsk/evskframes.h"
#include "designer/baseobject.h"
#include "designer/evskregisters.h"
#include "designer/evsksettings.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/vskdata.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/listgd.h"
#include "foundation/widgets/numedit.h"
#include "support/testutil.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class EvskFramesTest : public EvskTest {
protected:
    Tvsk6EvskVorgaben &Vorgaben() { return *context->Root().EvskVorgaben(); }
    Tvsk6EvskSeitenverknuepfung &Links() { return *context->Root().EvskSeitenverknuepfung(); }
    // The links are keyed by the container id written as decimal text, and the call fills a list
    // passed in. The ids come back in stored order, so a test that expects several has to put its
    // own list into that order.
    QStringList LinksOf(const TVsk6DesiSeite *aSeite) {
        TStringList links;
        Links().GetVerknuepfteSeiten(QString::number(aSeite->ContainerId()), links);
        return links.ToStringList();
    }
    static QString Id(const TVsk6DesiSeite *aSeite) { return QString::number(aSeite->ContainerId()); }
};

TEST_F(EvskFramesTest, SourceListFiltersByKindAndAlwaysShowsStickers) {
    Seite(QStringLiteral("Druck"), 0);
    Seite(QStringLiteral("Schirm"), 2);
    TVsk6DesiSeite *aufkleber = Seite(QStringLiteral("Aufkleber"), 4);
    TFrameSeitenverknuepfung frame(*context);
    EXPECT_EQ(frame.SourcePages().size(), 3u);
    // Each click toggles a filter. Of the three pages listed before, the two clicks take off the
    // one of kind 0 and the one of kind 2, and only the page of kind 4 stays.
    frame.ChkDruckseiten->click();
    frame.ChkBildschirmseiten->click();
    ASSERT_EQ(frame.SourcePages().size(), 1u);
    EXPECT_EQ(frame.SourcePages()[0], aufkleber);
    QString cell;
    TjxListDataType type = cdtString;
    // One page is left, so row 0 is the sticker page and 3 is the column that shows its kind as a
    // letter.
    frame.ListQuelle->OnGetItemData(cell, type, 3, 0);
    EXPECT_EQ(cell, QStringLiteral("A"));
}

TEST_F(EvskFramesTest, AddAndRemoveLinksOfTheSelectedPage) {
    TVsk6DesiSeite *a = Seite(QStringLiteral("A"));
    TVsk6DesiSeite *b = Seite(QStringLiteral("B"), 2);
    TFrameSeitenverknuepfung frame(*context);
    frame.BtnSeiteZufuegenClick(); // no source row: nothing asked
    // Row 0 is page A, since its links are the ones that change below.
    frame.ListQuelle->SetItemindex(0);
    {
        // The dialog runs modally inside the button handler, so the answerer has to exist before
        // the handler is called. Marking row 1 before row 0 shows that the order of marking does
        // not reach the stored list.
        TModalAnswerer<TFormSeitennamenAuswaehlen> choose([](TFormSeitennamenAuswaehlen &d) {
            d.SetMarked(1, true);
            d.SetMarked(0, true);
            d.accept();
        });
        frame.BtnSeiteZufuegenClick();
    }
    QStringList expected{Id(a), Id(b)};
    // The ids are text and sort as text, so "10" would come before "9". Page A is expected among
    // its own links, because both rows were marked.
    expected.sort();
    EXPECT_EQ(LinksOf(a), expected);
    EXPECT_EQ(frame.ZugeordneteSeiten().ToStringList(), expected);

    frame.ListZugeordneteSeiten->SetItemindex(0);
    // The answer is queued first, because the handler asks its question before it returns.
    // Removing row 0 then leaves the sorted list without its first id, which is expected.mid(1).
    notifier.QueueAnswer(mrYes);
    frame.BtnSeiteEntfernenClick();
    EXPECT_EQ(notifier.Messages().last().Text, QStringLiteral("Soll der Eintrag wirklich entfernt werden?"));
    EXPECT_EQ(LinksOf(a), expected.mid(1));
}

TEST_F(EvskFramesTest, AutoLinkJoinsPrintAndScreenPagesOfACommonLensCode) {
    TVsk6DesiSeite *druck1 = Seite(QStringLiteral("D1"), 0);
    TVsk6DesiSeite *druck2 = Seite(QStringLiteral("D2"), 1);
    TVsk6DesiSeite *schirm = Seite(QStringLiteral("S"), 3);
    TVsk6DesiSeite *aufkleber = Seite(QStringLiteral("K"), 4);
    TVsk6DesiSeite *fremd = Seite(QStringLiteral("F"), 0);
    // The same code is written as "abc1", "ABC1" and "Abc1", so a match has to ignore case. It
    // also sits in different places: variable 40 on the first print page, a drawn item on the
    // second, and variable 1 on the screen page.
    druck1->SeitenVariablen().SetGlasEDV(40, QStringLiteral("abc1"));
    auto item = std::make_unique<TPmxDIVSKData>();
    item->SetGlascode(QStringLiteral("ABC1"));
    druck2->AddDrawItemX(std::move(item), QStringLiteral("Preis"));
    schirm->SeitenVariablen().SetGlasEDV(1, QStringLiteral("Abc1"));
    // The sticker page carries the common code too, so only its kind keeps it out of the linking.
    // The page F is of a print kind, and only its code keeps it out.
    aufkleber->SeitenVariablen().SetGlasEDV(2, QStringLiteral("ABC1"));
    fremd->SeitenVariablen().SetGlasEDV(1, QStringLiteral("XYZ"));
    // A manual link between two print pages goes.
    Links().SetVerknuepfteSeiten(Id(druck1), TStringList(QStringList{Id(druck2)}));

    TFrameSeitenverknuepfung frame(*context);
    // Answering No has to leave the manual link in place. The same click is then repeated with
    // Yes.
    notifier.QueueAnswer(mrNo);
    frame.BtnAuftoverknuepfungClick();
    EXPECT_EQ(LinksOf(druck1), QStringList{Id(druck2)});
    notifier.QueueAnswer(mrYes);
    frame.BtnAuftoverknuepfungClick();
    EXPECT_EQ(notifier.Messages().last().Text,
              QStringLiteral("Soll die Autoverknüpfung nun durchgeführt werden?. Alle bestehenden Einträge werden "
                             "entfernt."));

    // Links run in both directions: each print page gets the screen page, and the screen page gets
    // both print pages. The print pages are not joined to each other although they share the code.
    EXPECT_EQ(LinksOf(druck1), QStringList{Id(schirm)});
    EXPECT_EQ(LinksOf(druck2), QStringList{Id(schirm)});
    QStringList both{Id(druck1), Id(druck2)};
    both.sort();
    EXPECT_EQ(LinksOf(schirm), both);
    EXPECT_TRUE(LinksOf(aufkleber).isEmpty());
    EXPECT_TRUE(LinksOf(fremd).isEmpty());
}

TEST_F(EvskFramesTest, HighlightedBackgroundIsStoredForItsGroup) {
    TFrameEvskRegisterfarben frames(*context);
    auto *group = frames.findChild<TFrameRegisterfarbe *>(QStringLiteral("FrameRegisterFarbe_3"));
    ASSERT_TRUE(group);
    // The font colour of the group is set before Load, so that a button storing more than its own
    // background would show up in the check of 0x00FF00 below. The background of group 2 is kept
    // to show that the neighbour is untouched.
    Vorgaben().SetRegisterFarbeHervorgehobenSchrift(3, 0x00FF00);
    const TColor other = Vorgaben().GetRegisterFarbeHervorgehobenHintergrund(2);
    frames.Load();
    TModalAnswerer<QColorDialog> red([](QColorDialog &d) {
        d.setCurrentColor(Qt::red);
        d.accept();
    });
    group->findChild<QPushButton *>(QStringLiteral("BtnFarbeHervorgehoben"))->click();
    // TColor holds red in its lowest byte, so Qt::red is stored as 0x0000FF and not as 0xFF0000.
    EXPECT_EQ(Vorgaben().GetRegisterFarbeHervorgehobenHintergrund(3), TColor(0x0000FF));
    EXPECT_EQ(Vorgaben().GetRegisterFarbeHervorgehobenSchrift(3), TColor(0x00FF00));
    EXPECT_EQ(Vorgaben().GetRegisterFarbeHervorgehobenHintergrund(2), other);
    EXPECT_EQ(group->PanelRegisterfarbenFarbeHervorgehobenerEintrag->palette().color(QPalette::Window), QColor(Qt::red));
}

// Each button chooses the colour it is named for, and only that one (in a
// colour no default has).
TEST_F(EvskFramesTest, EachColorButtonStoresItsOwnColor) {
    using TGetter = TColor (Tvsk6EvskVorgaben::*)(int) const;
    // Pairs the object name of a button with the getter of the one colour it may change. A new
    // colour button needs a row here to be covered.
    struct Case {
        const char *Button;
        TGetter Chosen;
    };
    const Case cases[] = {
        {"BtnFarbe1HG", &Tvsk6EvskVorgaben::GetRegisterFarbe1Hintergrund},
        {"BtnFarbe1Schrift", &Tvsk6EvskVorgaben::GetRegisterFarbe1Schrift},
        {"BtnFarbe2HG", &Tvsk6EvskVorgaben::GetRegisterFarbe2Hintergrund},
        {"BtnFarbe2Schrift", &Tvsk6EvskVorgaben::GetRegisterFarbe2Schrift},
        {"BtnFarbeAG", &Tvsk6EvskVorgaben::GetRegisterFarbeAusgewaehltHintergrund},
        {"BtnFarbeAGSchrift", &Tvsk6EvskVorgaben::GetRegisterFarbeAusgewaehltSchrift},
        {"BtnFarbeHervorgehobenSchrift", &Tvsk6EvskVorgaben::GetRegisterFarbeHervorgehobenSchrift},
        {"BtnTitelleisteFarbe", &Tvsk6EvskVorgaben::GetTitelleisteFarbe},
    };
    for (const Case &c : cases) {
        TFrameEvskRegisterfarben frames(*context);
        auto *group = frames.findChild<TFrameRegisterfarbe *>(QStringLiteral("FrameRegisterFarbe_1"));
        ASSERT_TRUE(group);
        // Read afresh for each button, because the settings outlive the frame: by the second pass
        // the first colour is already 0x030201 and has to stay so.
        QList<TColor> before;
        for (const Case &each : cases) before << (Vorgaben().*each.Chosen)(1);
        frames.Load();
        QPushButton *button = group->findChild<QPushButton *>(QLatin1String(c.Button));
        ASSERT_TRUE(button) << c.Button;
        TModalAnswerer<QColorDialog> chosen([](QColorDialog &d) {
            d.setCurrentColor(QColor(1, 2, 3));
            d.accept();
        });
        button->click();
        // Without this check, a button that opens no dialog would only show up as a wrong colour.
        EXPECT_TRUE(chosen.Shown()) << c.Button;
        for (int i = 0; i < int(std::size(cases)); ++i) {
            // Comparing addresses picks out the row of the clicked button. QColor(1, 2, 3) becomes
            // 0x030201, since red 1 is the lowest byte and blue 3 the highest; the other seven
            // getters must return what they did before the click.
            const TColor expected = &cases[i] == &c ? TColor(0x030201) : before[i];
            EXPECT_EQ((Vorgaben().*cases[i].Chosen)(1), expected) << c.Button << " -> " << cases[i].Button;
        }
    }
}

TEST_F(EvskFramesTest, LoadingALayerFrameWritesNothingBack) {
    TFrameLayerDetailEinstellung frame;
    // A frame without settings refuses to load by throwing, so SetEvskVorgaben and SetLayerIndex
    // come before the first successful LoadData.
    EXPECT_THROW(frame.LoadData(), Exception);
    frame.SetEvskVorgaben(&Vorgaben());
    frame.SetLayerIndex(5);
    EXPECT_EQ(frame.ChkSichtbarSpracheEvsk[0]->text(), QStringLiteral("Layer 5"));
    // The first load puts "alt" into the edit field. That makes it the stale text which a
    // write-back during the second load would put in place of "neu".
    Vorgaben().SetLayerHinweisText(5, QStringLiteral("alt"));
    frame.LoadData();
    EXPECT_EQ(frame.EdLayerHinweisText->text(), QStringLiteral("alt"));

    // The boxes fire while they are set; a write-back then would store the
    // stale hint and price boxes before they are read.
    Vorgaben().SetLayerEnabled(5, 1, true, !Vorgaben().GetLayerEnabled(5, 1, true));
    // Languages count from 1 and the boxes from 0, so language 2 is box 1 below. The false selects
    // the print setting, which is why ChkSichtbarSpracheDruck shows it.
    Vorgaben().SetLayerEnabled(5, 2, false, true);
    Vorgaben().SetLayerFuerPreisVisible(5, dpVk105, !Vorgaben().GetLayerFuerPreisVisible(5, dpVk105));
    // Read back after the flip: this is the value that both the settings and the load have to
    // keep.
    const bool vk105 = Vorgaben().GetLayerFuerPreisVisible(5, dpVk105);
    Vorgaben().SetLayerHinweisText(5, QStringLiteral("neu"));
    frame.LoadData();
    EXPECT_EQ(Vorgaben().GetLayerHinweisText(5), QStringLiteral("neu"));
    EXPECT_EQ(frame.EdLayerHinweisText->text(), QStringLiteral("neu"));
    EXPECT_EQ(Vorgaben().GetLayerFuerPreisVisible(5, dpVk105), vk105);
    EXPECT_TRUE(frame.ChkSichtbarSpracheDruck[1]->isChecked());

    // Outside a load, a click stores at once. The check compares the setting with the box after
    // the click, so it holds whichever state the box started in.
    frame.findChild<QCheckBox *>(QStringLiteral("ChkPreisKalkVk115"))->click();
    EXPECT_EQ(Vorgaben().GetLayerFuerPreisVisible(5, dpKalkVK115), frame.ChkPreis[dpKalkVK115]->isChecked());
    frame.EdLayerHinweisText->setText(QStringLiteral("geändert"));
    EXPECT_EQ(Vorgaben().GetLayerHinweisText(5), QStringLiteral("geändert"));
}

TEST_F(EvskFramesTest, SpeedSwitchPictureRemovedForOneLanguageOnly) {
    TFrameEvskSpeedschalter frame(*context);
    TFrameEvskSpeedschalterDetail *detail = frame.Detail(12);
    EXPECT_EQ(detail->objectName(), QStringLiteral("FrameEvskSpeedschalterDetail12"));
    const QString picture = WritePicture(QStringLiteral("s.png"), 30, 28);
    // Each load takes one answer from the front of the list, so two loads need the path twice.
    chooser.Answers = {picture, picture};
    detail->BtnBildLadenSpracheClick(1);
    detail->BtnBildLadenSpracheClick(3);
    EXPECT_EQ(Vorgaben().GetSpeedSchalterBitmap(12, 1).Height(), 28);

    // Only language 1 loses its picture. Language 3 was loaded from the same file and has to keep
    // its own 30 pixel wide copy; image 0 belongs to language 1.
    detail->BtnBildEntfernenSpracheClick(1);
    EXPECT_TRUE(Vorgaben().GetSpeedSchalterBitmap(12, 1).Empty());
    EXPECT_EQ(Vorgaben().GetSpeedSchalterBitmap(12, 3).Width(), 30);
    EXPECT_TRUE(detail->ImageSpeedSchalterSprache[0]->pixmap().isNull());

    // The chooser returns a path where no file exists. The handler must not let an exception out,
    // and the picture stored before has to survive the failed load.
    chooser.Answers = {Path(QStringLiteral("missing.png"))};
    detail->BtnBildLadenSpracheClick(3);
    EXPECT_EQ(Vorgaben().GetSpeedSchalterBitmap(12, 3).Width(), 30);

    // Loading puts 4 into the edit field. If that wrote the old field text back, the setting would
    // no longer be 4 afterwards.
    Vorgaben().SetSpeedSchalterRegisterId(12, 4);
    frame.LoadFromIni();
    EXPECT_EQ(Vorgaben().GetSpeedSchalterRegisterId(12), 4);
    detail->EdRegisterId->setText(QStringLiteral("9"));
    EXPECT_EQ(Vorgaben().GetSpeedSchalterRegisterId(12), 9);
    // Variants count from 1 in the settings and from 0 in the boxes, so box 1 stores variant 2.
    detail->ChkSpeedSchalterVarianteEnabled[1]->click();
    EXPECT_EQ(Vorgaben().GetSpeedSchalterEnabled(12, 2), detail->ChkSpeedSchalterVarianteEnabled[1]->isChecked());
}

TEST_F(EvskFramesTest, PictureReaderRefusesPicturesBeyondItsLimit) {
    // A header that claims 60000 x 60000 pixels.
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    const auto put32 = [&](int aAt, qint32 aValue) {
        // BMP numbers are little-endian: 60000 is 0xEA60 and is written as the bytes 60 EA 00 00.
        for (int i = 0; i < 4; ++i) bmp[aAt + i] = char((aValue >> (8 * i)) & 0xFF);
    };
    // The file is headers only: 14 bytes of file header and 40 of info header make 54, which is
    // both the file size and the offset where pixels would start. The limit therefore has to act
    // on the claimed width and height, before any pixel is read.
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 60000);
    put32(22, 60000);
    // One colour plane and 24 bits per pixel. Both are 16-bit fields, and the low byte is enough
    // because the array starts zeroed.
    bmp[26] = 1;
    bmp[28] = 24;
    QFile file(Path(QStringLiteral("huge.bmp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bmp);
    // Closing writes the buffered bytes out, so that the reader, which opens the file by name,
    // finds all 54.
    file.close();
    // The size in the message counts 4 bytes for each pixel in memory, not the 3 in the file:
    // 60000 x 60000 x 4 = 14,400,000,000 bytes, divided by 1,048,576 gives 13733 MB rounded. The
    // message names the file without its directory.
    EXPECT_THROW_MSG(ReadEvskPicture(file.fileName()), EReadError,
                     QStringLiteral("Das Bild \"huge.bmp\" kann nicht geladen werden: das Bild bräuchte zum Lesen "
                                    "13733 MB Arbeitsspeicher, erlaubt sind 256 MB"));
    // a PNG text chunk that claims 1.7 GB in 469 bytes
    EXPECT_THROW_MSG(ReadEvskPicture(TestDataPath(QStringLiteral("pictures/claims-1.7gb-text.png"))), EReadError,
                     QStringLiteral("Das Bild \"claims-1.7gb-text.png\" kann nicht geladen werden: die Bilddaten sind "
                                    "beschädigt (ein PNG-Abschnitt ist länger als die Daten)"));
}

} // namespace
