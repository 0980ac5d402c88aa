// The picture list window and the picture properties dialog.
#include "app/dialogs/picturewindows.h"
#include "app/pages/pagewindow.h"

#include "pagesfixture.h"

#include "app/core/logging.h"
#include "designer/picturelist.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/exceptions.h"
#include "Pmx/pdfitem.h"
#include "Pmx/pictureitems.h"
#include "support/changerecorder.h"
#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/modalanswerer.h"
#include "support/pdfbytes.h"
#include "support/pdfstandin.h"
#include "support/picturebytes.h"
#include "support/testdesktop.h"
#include "support/unprivileged.h"
#include "support/windowfit.h"

#include <QPushButton>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

namespace {

class PictureListWindow : public PagesFixture {
protected:
    QString Png(const QString &aName, int aWidth, int aHeight) {
        QImage image(aWidth, aHeight, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = dir.filePath(aName);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // A PDF file of the objects.
    QString PdfFile(const QString &aName, const QList<QByteArray> &aObjects) {
        const QString path = dir.filePath(aName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(picture_bytes::PdfOfObjects(aObjects));
        return path;
    }
    // One empty A4 page.
    QString A4Pdf(const QString &aName) {
        return PdfFile(aName, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"});
    }
    TPmxPictureListItem *AddPicture(const QString &aName, int aWidth = 40, int aHeight = 20) {
        TPmxPictureListItem *picture = pictures.NewPicture(QStringLiteral("x"));
        picture->LoadFromFile(Png(aName + QStringLiteral(".png"), aWidth, aHeight));
        picture->SetPictureName(aName);
        return picture;
    }
    QStringList Texts() const {
        QStringList texts;
        for (const TjxMessage &m : notifier.Messages()) texts << m.Text;
        return texts;
    }

    TVsk6DesiPictureList &pictures = *root->PictureListe();
    TTestDesktop desktop;
};

TEST_F(PictureListWindow, ImportWithADamagedFileReportsItAndWhyAndKeepsNoEmptyEntry) {
    const QString damaged = dir.filePath(QStringLiteral("kaputt.png"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kein Bild");
    file.close();
    TFormBilderListe *form = TFormBilderListe::Execute(context);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Bilderliste"));
    const TLogCapture log;
    form->ImportPictures({Png(QStringLiteral("a.png"), 10, 10), damaged, Png(QStringLiteral("c.png"), 30, 10)});
    // counted from 1, with the reader's reason (no format found in the bytes)
    const QString says = QStringLiteral("Die Datei \"") + damaged +
                         QStringLiteral("\" enthält kein lesbares Bild: kein Bild im Format BMP, JPEG, PNG, GIF, ICO "
                                        "oder TIFF.");
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Fehler bei Bild Nr.: 2/3\r\n") + says});
    // logged once, with the file
    EXPECT_EQ(log.With(QStringLiteral("vsk.")),
              QStringList{QStringLiteral("vsk.app: TFormBilderListe.ImportPictures \"") + damaged +
                          QStringLiteral("\": ") + says});
    ASSERT_EQ(pictures.Count(), 2);
    EXPECT_EQ(pictures.ItemByIndex(0)->PictureName(), QStringLiteral("a.png"));
    EXPECT_EQ(pictures.ItemByIndex(1)->PictureName(), QStringLiteral("c.png"));
    EXPECT_EQ(pictures.ItemByIndex(1)->PictureType(), ptpng);
    EXPECT_DOUBLE_EQ(pictures.ItemByIndex(1)->Datum(), QDateTimeToSerial(clock.Now()));
    ASSERT_EQ(form->ListBilder->rowCount(), 2);
    EXPECT_EQ(form->ListBilder->item(1, 2)->text(), QStringLiteral("PNG"));
    EXPECT_EQ(form->ListBilder->item(1, 3)->text(), QStringLiteral("20260307"));
}

// Each hostile picture imported: refused by its place (from 1), named with the
// format found in its bytes (not the extension) and why; none of them leaves
// an entry. A TIFF, which the file filter offers, is read.
TEST_F(PictureListWindow, ImportRefusesHostilePicturesSayingWhyAndReadsTiff) {
    const auto hostile = picture_bytes::HostilePictures();
    QStringList files, expected;
    for (const auto &p : hostile) {
        const QString path = dir.filePath(p.File);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(p.Bytes);
        file.close();
        files << path;
        const QString says =
            p.File.endsWith(QStringLiteral(".pdf"))
                ? QStringLiteral("\" kann nicht als PDF-Dokument geöffnet werden: ")
                : QStringLiteral("\" enthält kein lesbares Bild") +
                      (p.Format.isEmpty() ? QString() : QStringLiteral(" (") + p.Format + u')') + QStringLiteral(": ");
        expected << QStringLiteral("Fehler bei Bild Nr.: %1/%2\r\n").arg(files.size()).arg(hostile.size() + 1) +
                        QStringLiteral("Die Datei \"") + path + says + p.Why + u'.';
    }
    QImage green(40, 20, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString tiff = dir.filePath(QStringLiteral("gruen.tif"));
    QFile file(tiff);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(picture_bytes::Tiff(green, 20));
    file.close();
    TFormBilderListe *form = TFormBilderListe::Execute(context);
    form->ImportPictures(files << tiff);
    EXPECT_EQ(Texts(), expected);
    ASSERT_EQ(pictures.Count(), 1);
    EXPECT_EQ(pictures.ItemByIndex(0)->PictureName(), QStringLiteral("gruen.tif"));
    EXPECT_EQ(pictures.ItemByIndex(0)->PictureType(), ptBitmap);
    EXPECT_EQ(pictures.ItemByIndex(0)->Bitmap().Image().convertToFormat(QImage::Format_RGB32), green);
    // kept as a Windows bitmap, the type of the entry
    EXPECT_TRUE(pictures.ItemByIndex(0)->Bitmap().SaveToBytes().startsWith("BM"));
}

// A picture offered on the clipboard in its own bytes goes through the
// bounded reader: one refused is reported with why, and the kind stays.
TEST_F(PictureListWindow, PastedPictureBytesGoThroughTheBoundedReader) {
    TFormDesiBildEigenschaften dialog(context);
    dialog.LoadPictureFile(TestDataPath(QStringLiteral("metafiles/figures.wmf")));
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("image/bmp"), picture_bytes::ShortBmp(64, 64, 2));
    desktop.SetClipboardData(std::move(data));
    dialog.PastePicture();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Das Bild in der Zwischenablage (BMP) kann nicht gelesen werden: die "
                                                  "Bilddaten sind beschädigt (die Bildzeilen reichen über das Ende "
                                                  "der Daten hinaus).")});
    EXPECT_EQ(dialog.Kind(), ptMetafile);
    QImage blue(6, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("image/png"), picture_bytes::Encoded(blue, "png"));
    desktop.SetClipboardData(std::move(data));
    dialog.PastePicture();
    EXPECT_EQ(dialog.Kind(), ptBitmap);
    EXPECT_EQ(dialog.WorkingCopy().Bitmap().Image().convertToFormat(QImage::Format_RGB32), blue);
}

TEST_F(PictureListWindow, FilterIgnoresCaseAndClearsTheSelectionAndUsageListsContainers) {
    TPmxPictureListItem *logo = AddPicture(QStringLiteral("Firmenlogo"));
    AddPicture(QStringLiteral("Rahmen"));
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite1"));
    page->SetSeitennummer(QStringLiteral("12"));
    auto item = std::make_unique<TPmxDIBitmap>();
    TPmxDIBitmap *bitmap = item.get();
    page->AddDrawItemX(std::move(item), QStringLiteral("B"));
    bitmap->SetPictureListId(logo->Id());
    TFormBilderListe *form = TFormBilderListe::Execute(context);
    form->ListBilder->selectRow(1);
    ASSERT_NE(form->SelectedPicture(), nullptr);
    form->EdFilter->setText(QStringLiteral("LOGO"));
    EXPECT_EQ(form->Filtered(), QList<TPmxPictureListItem *>{logo});
    EXPECT_EQ(form->SelectedPicture(), nullptr);
    form->ListBilder->selectRow(0);
    ASSERT_EQ(form->ListSeitenListe->rowCount(), 1);
    EXPECT_EQ(form->ListSeitenListe->item(0, 0)->text(), QStringLiteral("Seite"));
    EXPECT_EQ(form->ListSeitenListe->item(0, 1)->text(), QStringLiteral("12"));
    EXPECT_EQ(form->ListSeitenListe->item(0, 2)->text(), QStringLiteral("Seite1"));

    // A used picture only says so, with no question; an unused one is asked
    // for by its name and goes on "Ja" only.
    notifier.QueueAnswer(mrYes);
    form->Loeschen();
    ASSERT_EQ(notifier.Messages().size(), 1);
    EXPECT_EQ(notifier.Messages()[0].Buttons, TMsgDlgButtons(mbOK));
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Das Bild \"Firmenlogo\" wird in Seiten, Seitenvorlagen oder "
                                                  "Objekten verwendet und kann daher nicht gelöscht werden.")});
    EXPECT_EQ(pictures.Count(), 2);
    form->EdFilter->clear();
    for (const int answer : {mrNo, mrYes}) {
        notifier.Clear();
        form->ListBilder->selectRow(1);
        notifier.QueueAnswer(answer);
        const int deliveries = context.Changes().Deliveries();
        // as a user's command: what it raises reaches the views when it ends
        jxGuarded(lcApp(), form, [&] { form->Loeschen(); });
        ASSERT_EQ(notifier.Messages().size(), 1) << answer;
        EXPECT_EQ(notifier.Messages()[0].Buttons, TMsgDlgButtons(mbYes | mbNo));
        EXPECT_EQ(Texts(), QStringList{QStringLiteral("Soll das Bild \"Rahmen\" wirklich gelöscht werden?")});
        EXPECT_EQ(pictures.Count(), answer == mrYes ? 1 : 2);
        // The selection goes with the picture, one change.
        EXPECT_EQ(context.Changes().Deliveries(), deliveries + (answer == mrYes ? 1 : 0));
    }
    EXPECT_EQ(form->ListBilder->rowCount(), 1);
}

TEST_F(PictureListWindow, SavingWithoutSelectionOnlySaysSoAndPreviewKeepsTheAspect) {
    AddPicture(QStringLiteral("Breit"), 200, 50);
    TFormBilderListe *form = TFormBilderListe::Execute(context);
    form->SaveToFile();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Kein Bild ausgewählt")});
    form->ListBilder->selectRow(0);
    EXPECT_EQ(form->PaintBox1->size(), QSize(200, 50));
    main->Area.resize(900, 600);
    main->Area.show();
    // Fitting the preview changes nothing but the preview.
    const int deliveries = context.Changes().Deliveries();
    form->ChkFitToWindow->setChecked(true);
    for (int width : {420, 300}) {
        form->ScrollBox1->resize(width, 300);
        const QSize size = form->PaintBox1->size();
        EXPECT_EQ(size.width(), form->ScrollBox1->viewport()->width() - 5) << width;
        EXPECT_EQ(size.height(), size.width() * 50 / 200) << width;
    }
    EXPECT_EQ(context.Changes().Deliveries(), deliveries);

    // New, cancelled: the list is as before, and nothing is raised.
    const TChangeRecorder raised(context.Changes());
    TModalAnswerer<TFormDesiBildEigenschaften> cancel([](TFormDesiBildEigenschaften &d) { d.BtnCancel->click(); });
    form->Neu();
    EXPECT_TRUE(cancel.Shown());
    EXPECT_EQ(pictures.Count(), 1);
    EXPECT_EQ(raised.Kinds, QList<TVsk6ChangeKinds>());
}

QStringList gLogged;
void RecordMessage(QtMsgType, const QMessageLogContext &aContext, const QString &aMessage) {
    gLogged << QString::fromLatin1(aContext.category) + QStringLiteral(": ") + aMessage;
}

// An error while the preview paints is logged under the program's category, not shown.
TEST_F(PictureListWindow, PreviewPaintErrorIsLoggedUnderTheProgramsCategory) {
    TPicturePreview preview;
    preview.resize(20, 10);
    preview.OnPaint = [](QPainter &, const QRect &) { throw Exception(QStringLiteral("Bild kaputt")); };
    gLogged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&RecordMessage);
    QImage image(preview.size(), QImage::Format_RGB32);
    preview.render(&image);
    qInstallMessageHandler(previous);
    ASSERT_EQ(gLogged.size(), 1) << gLogged.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gLogged[0], QStringLiteral("vsk.app: TBildVorschau.paintEvent: Bild kaputt"));
    EXPECT_TRUE(notifier.Messages().isEmpty());
}

TEST_F(PictureListWindow, PicturesAndMetafilesGoThroughTheClipboardData) {
    TPmxPictureListItem *picture = AddPicture(QStringLiteral("Rot"), 8, 6);
    {
        TModalAnswerer<TFormDesiBildEigenschaften> copy([](TFormDesiBildEigenschaften &d) {
            d.BtnBildKopieren->click();
            d.BtnCancel->click();
        });
        EXPECT_FALSE(TFormDesiBildEigenschaften::Execute(context, *picture));
    }
    ASSERT_NE(desktop.ClipboardData(), nullptr);
    EXPECT_TRUE(desktop.ClipboardData()->hasImage());

    TPmxPictureListItem *target = pictures.NewPicture(QStringLiteral("Ziel"));
    {
        TModalAnswerer<TFormDesiBildEigenschaften> paste([](TFormDesiBildEigenschaften &d) {
            d.BtnBildEinfuegen->click();
            EXPECT_EQ(d.Kind(), ptBitmap);
            d.BtnOK->click();
        });
        ASSERT_TRUE(TFormDesiBildEigenschaften::Execute(context, *target));
    }
    EXPECT_EQ(target->Bitmap().Image().size(), QSize(8, 6));

    // A metafile travels in its own bytes.
    TFormDesiBildEigenschaften meta(context);
    meta.LoadPictureFile(TestDataPath(QStringLiteral("metafiles/figures.wmf")));
    EXPECT_EQ(meta.Kind(), ptMetafile);
    meta.CopyPicture();
    TFormDesiBildEigenschaften meta2(context);
    meta2.PastePicture();
    EXPECT_EQ(meta2.Kind(), ptMetafile);
    EXPECT_EQ(meta2.WorkingCopy().Metafile().SaveToBytes(), meta.WorkingCopy().Metafile().SaveToBytes());

    // Nothing there, and no clipboard at all: messages, nothing swallowed.
    desktop.SetClipboardData(std::make_unique<QMimeData>());
    meta2.PastePicture();
    desktop.Clipboard = false;
    meta2.CopyPicture();
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Kein Bild in der Zwischenablage"),
                                    QStringLiteral("Keine Zwischenablage vorhanden.")}));
    EXPECT_EQ(meta2.Kind(), ptMetafile);
}

TEST_F(PictureListWindow, LoadingAFileThatIsNoPictureRaisesAndKeepsTheKind) {
    TFormDesiBildEigenschaften dialog(context);
    const QString path = dir.filePath(QStringLiteral("falsch.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("xx");
    file.close();
    EXPECT_ANY_THROW(dialog.LoadPictureFile(path));
    EXPECT_EQ(dialog.Kind(), ptBitmap);
}

} // namespace

namespace {

class ScriptedChooser : public TVsk6FileChooser {
public:
    bool OpenFile(QWidget *, const TVsk6FileDialogSpec &, QString &aFileName) override {
        aFileName = Answer;
        return !Answer.isEmpty();
    }
    bool SaveFile(QWidget *, const TVsk6FileDialogSpec &aSpec, QString &aFileName) override {
        Proposed = aFileName;
        Filter = aSpec.Filter;
        aFileName = Answer;
        return !Answer.isEmpty();
    }
    QString Answer, Proposed, Filter;
};

TEST_F(PictureListWindow, SavingWritesThePictureBytesAndResizingScalesTheBitmap) {
    ScriptedChooser chooser;
    TVsk6AppContext own{{.FileChooser = &chooser, .Prompts = &prompts, .Clock = &clock},
                        dir.filePath(QStringLiteral("d2.ini")), dir.filePath(QStringLiteral("e2.ini")), {}};
    TVsk6DesiPictureList &ownPictures = *own.Root().PictureListe();
    const QString png = Png(QStringLiteral("source.png"), 12, 8);
    ownPictures.NewPicture(QStringLiteral("x"))->LoadFromFile(png);
    QImage bmp(40, 20, QImage::Format_RGB32);
    bmp.fill(Qt::blue);
    const QString bmpPath = dir.filePath(QStringLiteral("b.bmp"));
    ASSERT_TRUE(bmp.save(bmpPath, "BMP"));
    ownPictures.NewPicture(QStringLiteral("y"))->LoadFromFile(bmpPath);
    TFormBilderListe form(own);
    form.ListBilder->selectRow(0);
    chooser.Answer = dir.filePath(QStringLiteral("target.png"));
    form.SaveToFile();
    EXPECT_EQ(chooser.Proposed, QStringLiteral("*.png"));
    QFile source(png), target(chooser.Answer);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly) && target.open(QIODevice::ReadOnly));
    const QByteArray saved = target.readAll();
    EXPECT_EQ(saved, source.readAll());
    target.close();
    // On a full disk the saved picture stays, and the error names it.
    form.ListBilder->selectRow(1);
    EXPECT_TRUE(ErrorUnderSizeLimit(0, [&] { form.SaveToFile(); }).contains(chooser.Answer));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), saved);
    target.close();
    // A picture file the user may not change stays, as an ordinary user.
    {
        const TWriteProtectedFile protectedFile(dir.path(), chooser.Answer);
        QString message;
        {
            const TUnprivilegedScope unprivileged;
            try {
                form.SaveToFile();
            } catch (const Exception &e) {
                message = e.Message();
            }
        }
        EXPECT_EQ(message, QStringLiteral("Die Datei \"") + chooser.Answer +
                               QStringLiteral("\" wurde nicht geschrieben; die bisherige Fassung ist unverändert. ") +
                               TWriteProtectedFile::Says());
        EXPECT_TRUE(protectedFile.Unchanged());
    }
    form.ListBilder->selectRow(0);

    form.ListBilder->selectRow(1);
    prompts.Answer = 20;
    const TChangeRecorder raised(own.Changes());
    form.ChangePictureSize();
    EXPECT_EQ(prompts.Captions, QStringList{QStringLiteral("Bildbreite")});
    EXPECT_EQ(prompts.Shown, 40);
    EXPECT_EQ(ownPictures.ItemByIndex(1)->Bitmap().Image().size(), QSize(20, 10));
    EXPECT_EQ(form.ListBilder->item(1, 1)->text(), ownPictures.ItemByIndex(1)->SizeAsString());
    // The items that show the picture draw it anew: one change.
    EXPECT_EQ(raised.Kinds, QList<TVsk6ChangeKinds>{TVsk6Change::Drawing});

    // "Bild laden" takes the chosen file by its extension.
    chooser.Answer = png;
    TModalAnswerer<TFormDesiBildEigenschaften> load([](TFormDesiBildEigenschaften &d) {
        d.BtnBildLaden->click();
        EXPECT_EQ(d.Kind(), ptpng);
        d.BtnCancel->click();
    });
    EXPECT_FALSE(TFormDesiBildEigenschaften::Execute(own, *ownPictures.ItemByIndex(1)));
    EXPECT_TRUE(load.Shown());
}

// "Bild laden" of a PDF the worker refuses (a JPEG 2000 image claiming 60000 x
// 60000 pixels) says why and loads nothing: OK then adds no picture to the
// list, and on a picture being changed keeps its PDF as it was (the name
// typed is taken).
TEST_F(PictureListWindow, AFileRefusedByBildLadenAddsNothingAndChangesNoPicture) {
    ScriptedChooser files;
    TVsk6AppContext own{{.FileChooser = &files, .Prompts = &prompts, .Clock = &clock},
                        dir.filePath(QStringLiteral("d5.ini")), dir.filePath(QStringLiteral("e5.ini")), {}};
    TVsk6DesiPictureList &ownPictures = *own.Root().PictureListe();
    files.Answer = dir.filePath(QStringLiteral("Jpx.pdf"));
    QFile jpx(files.Answer);
    ASSERT_TRUE(jpx.open(QIODevice::WriteOnly));
    jpx.write(pdf_bytes::JpxPdf(60000, 60000));
    jpx.close();
    TFormBilderListe form(own);
    const auto loadAndOk = [](TFormDesiBildEigenschaften &d) {
        d.EdName->setText(QStringLiteral("Jpx"));
        d.BtnBildLaden->click();
        d.BtnOK->click();
    };
    {
        TModalAnswerer<TFormDesiBildEigenschaften> load(loadAndOk);
        form.Neu();
        EXPECT_TRUE(load.Shown());
    }
    ASSERT_EQ(Texts().size(), 1);
    EXPECT_TRUE(Texts()[0].startsWith(QStringLiteral("Die Datei \"") + files.Answer +
                                      QStringLiteral("\" kann nicht als PDF-Dokument geöffnet werden: ")))
        << Texts()[0].toStdString();
    EXPECT_EQ(ownPictures.Count(), 0);
    EXPECT_EQ(form.ListBilder->rowCount(), 0);

    TPmxPictureListItem *picture = ownPictures.NewPicture(QStringLiteral("Preisliste"));
    picture->LoadFromFile(A4Pdf(QStringLiteral("preisliste.pdf")));
    const QByteArray bytes = picture->PdfDocument().SaveToBytes();
    form.Filter();
    form.ListBilder->selectRow(0);
    {
        TModalAnswerer<TFormDesiBildEigenschaften> load(loadAndOk);
        form.Aendern();
        EXPECT_TRUE(load.Shown());
    }
    EXPECT_EQ(Texts().size(), 2);
    ASSERT_EQ(ownPictures.Count(), 1);
    EXPECT_EQ(picture->PictureName(), QStringLiteral("Jpx"));
    EXPECT_EQ(picture->PictureType(), ptpdf);
    EXPECT_EQ(picture->PdfDocument().SaveToBytes(), bytes);
    EXPECT_EQ(picture->PdfDocument().PageCount(), 1);
}

// What the list shows after each command: the selected picture's preview and
// its own usage, or neither when no picture is selected.
TEST_F(PictureListWindow, PreviewAndUsageFollowTheSelectionAfterEachCommand) {
    ScriptedChooser files;
    files.Answer = Png(QStringLiteral("neu.png"), 30, 10);
    TVsk6AppContext own{{.FileChooser = &files, .Prompts = &prompts, .Clock = &clock},
                        dir.filePath(QStringLiteral("d3.ini")), dir.filePath(QStringLiteral("e3.ini")), {}};
    own.Root().PictureListe()->NewPicture(QStringLiteral("x"))->LoadFromFile(Png(QStringLiteral("logo.png"), 40, 20));
    TVsk6DesiSeite *ownPage = own.Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("S1"));
    auto ownItem = std::make_unique<TPmxDIBitmap>();
    ownItem->SetPictureListId(own.Root().PictureListe()->ItemByIndex(0)->Id());
    ownPage->AddDrawItemX(std::move(ownItem), QStringLiteral("B"));
    TFormBilderListe form(own);
    struct Case {
        const char *what;
        int row; // selected before the command
        std::function<void()> command;
        QString selected; // after it; empty: none
        QSize preview;
        int usage;
    };
    const Case cases[] = {
        {"the used picture selected", -1, [&] { form.ListBilder->selectRow(0); }, QStringLiteral("logo.png"),
         {40, 20}, 1},
        {"a new picture loaded", 0,
         [&] {
             TModalAnswerer<TFormDesiBildEigenschaften> load([](TFormDesiBildEigenschaften &d) {
                 d.BtnBildLaden->click();
                 d.BtnOK->click();
             });
             form.Neu();
         },
         QStringLiteral("Bild"), {30, 10}, 0},
        {"the new picture deleted", 1,
         [&] {
             notifier.QueueAnswer(mrYes);
             form.Loeschen();
         },
         QString(), {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.row >= 0) form.ListBilder->selectRow(c.row);
        c.command();
        const TPmxPictureListItem *selected = form.SelectedPicture();
        EXPECT_EQ(selected ? selected->PictureName() : QString(), c.selected);
        EXPECT_EQ(form.PaintBox1->isHidden(), c.selected.isEmpty());
        if (!c.selected.isEmpty()) { EXPECT_EQ(form.PaintBox1->size(), c.preview); }
        EXPECT_EQ(form.ListSeitenListe->rowCount(), c.usage);
    }
}

// "Bilder importieren" takes the files of the context's chooser; one that
// picks a single file gives that one, and a cancelled choice imports none.
TEST_F(PictureListWindow, ImportEntryTakesTheFilesOfTheContextsChooser) {
    ScriptedChooser chooser;
    TVsk6AppContext own{{.FileChooser = &chooser, .Prompts = &prompts, .Clock = &clock},
                            dir.filePath(QStringLiteral("d2.ini")), dir.filePath(QStringLiteral("e2.ini")), {}};
    TFormBilderListe form(own);
    form.MiBilderImportieren->trigger();
    EXPECT_EQ(own.Root().PictureListe()->Count(), 0);
    chooser.Answer = Png(QStringLiteral("neu.png"), 14, 7);
    form.MiBilderImportieren->trigger();
    ASSERT_EQ(own.Root().PictureListe()->Count(), 1);
    EXPECT_EQ(own.Root().PictureListe()->ItemByIndex(0)->Width(), 14);
    EXPECT_EQ(form.Filtered().size(), 1);
}

} // namespace

namespace {

TEST_F(PictureListWindow, UsageRowOpensThePageAndAPageGoneMeanwhileOpensNothing) {
    TPmxPictureListItem *logo = AddPicture(QStringLiteral("Logo"));
    TVsk6DesiSeite *pages[2] = {AddPage(QStringLiteral("S1")), AddPage(QStringLiteral("S2"))};
    for (TVsk6DesiSeite *page : pages) {
        auto item = std::make_unique<TPmxDIBitmap>();
        item->SetPictureListId(logo->Id());
        page->AddDrawItemX(std::move(item), QStringLiteral("B"));
    }
    TFormBilderListe *form = TFormBilderListe::Execute(context);
    form->ListBilder->selectRow(0);
    ASSERT_EQ(form->ListSeitenListe->rowCount(), 2);
    root->Seitenliste()->DeleteByObject(pages[1]);
    form->OpenUsage(1);
    EXPECT_EQ(form->ListSeitenListe->rowCount(), 1);
    form->OpenUsage(0);
    EXPECT_NE(TFormDesiSeite::FormDesiSeiteFromVsk6DesiSeite(context, pages[0]), nullptr);
}

// A PDF picture is previewed whole, as a raster picture is: its first page at
// 96 dpi, or fitted to the window keeping its aspect; in the properties dialog
// fitted into its room at any size, without scroll bars. The page (400 × 300 pt, white) has a red corner at the bottom right,
// far from where a cut preview starts.
TEST_F(PictureListWindow, APdfPictureIsPreviewedAsAWholePage) {
    const QByteArray content = "1 0 0 rg 360 0 40 30 re f\n";
    TPmxPictureListItem *picture = pictures.NewPicture(QStringLiteral("x"));
    picture->LoadFromFile(PdfFile(
        QStringLiteral("ecke.pdf"),
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R >>",
         "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream"}));
    ASSERT_EQ(picture->PictureType(), ptpdf);
    const auto expectWholePage = [](QWidget &aPreview, QSize aSize) {
        EXPECT_EQ(aPreview.size(), aSize);
        const QImage shown = aPreview.grab().toImage();
        const int w = shown.width(), h = shown.height();
        // The red corner takes the last tenth of the width and height.
        EXPECT_EQ(shown.pixelColor(w - 1 - w / 40, h - 1 - h / 40), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(w * 85 / 100, h - 1 - h / 40), QColor(Qt::white));
        EXPECT_EQ(shown.pixelColor(w - 1 - w / 40, h * 85 / 100), QColor(Qt::white));
        EXPECT_EQ(shown.pixelColor(w / 2, h / 2), QColor(Qt::white));
    };
    main->Area.resize(900, 600);
    main->Area.show();
    TFormBilderListe *form = TFormBilderListe::Execute(context);
    ASSERT_NE(form, nullptr);
    form->ListBilder->selectRow(0);
    {
        SCOPED_TRACE("own size");
        expectWholePage(*form->PaintBox1, QSize(533, 400));
    }
    form->ChkFitToWindow->setChecked(true);
    form->ScrollBox1->resize(325, 300);
    const int shownWidth = form->ScrollBox1->viewport()->width() - 5;
    {
        SCOPED_TRACE("fitted to the window");
        expectWholePage(*form->PaintBox1, QSize(shownWidth, shownWidth * 300 / 400));
    }

    // the properties dialog fits the page into its room, whatever its size, without scroll bars
    TFormDesiBildEigenschaften dialog(context);
    dialog.LoadFrom(*picture);
    dialog.show();
    auto *area = qobject_cast<QScrollArea *>(dialog.PaintBox1->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    for (const QSize size : {QSize(640, 480), QSize(420, 700), QSize(1000, 360), QSize(2000, 1400)}) {
        SCOPED_TRACE(QStringLiteral("properties dialog of %1 x %2").arg(size.width()).arg(size.height()).toStdString());
        dialog.resize(size);
        QCoreApplication::processEvents();
        const QSize room = area->viewport()->size();
        const QSize shown = dialog.PaintBox1->size();
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        // as large as the room allows in one direction, the page's aspect kept
        EXPECT_TRUE(shown.width() == room.width() || shown.height() == room.height()) << room.width() << " x " << room.height();
        EXPECT_LE(shown.width(), room.width());
        EXPECT_LE(shown.height(), room.height());
        EXPECT_NEAR(double(shown.width()) / shown.height(), 400.0 / 300.0, 0.01);
        expectWholePage(*dialog.PaintBox1, shown);
    }
    // a raster picture keeps its own size there
    dialog.LoadFrom(*AddPicture(QStringLiteral("logo"), 40, 20));
    EXPECT_EQ(dialog.PaintBox1->size(), QSize(40, 20));
}

// A PDF entry loaded while the PDF worker is broken (a program answering
// garbage in its place, again when started anew) has no size and no preview;
// once the worker answers again (tried in the background as the preview is
// drawn), the list shows its page's size and previews it, without being asked.
TEST_F(PictureListWindow, PdfPicturesThatCanBeDrawnAgainAreShownAnew) {
    const TPdfWorkerStandIn garbage(TPdfWorkerStandIn::kAnswersGarbage);
    ASSERT_FALSE(garbage.Program().isEmpty());
    SetPdfWorkerProgram(garbage.Program());
    TPmxPictureListItem *picture = pictures.NewPicture(QStringLiteral("Preisliste"));
    picture->SetPictureType(ptpdf);
    EXPECT_FALSE(picture->PdfDocument().LoadFromBytes(pdf_bytes::OrdinaryPdf(1)));
    EXPECT_FALSE(PdfWorkerBroken().isEmpty());
    main->Area.resize(900, 600);
    main->Area.show();
    TFormBilderListe *form = TFormBilderListe::Execute(context);
    ASSERT_NE(form, nullptr);
    form->ListBilder->selectRow(0);
    EXPECT_EQ(form->ListBilder->item(0, 1)->text(), QString());
    EXPECT_EQ(form->PaintBox1->size(), QSize(1, 1));

    // held until the preview is drawn: it waited for nothing the worker answers, however long it took
    garbage.BecomeSound(true);
    AdvancePdfClock(kPmxPdfAskAgainMs);
    form->PaintBox1->grab();
    EXPECT_TRUE(PdfWorkerOnTrial());
    EXPECT_EQ(form->ListBilder->item(0, 1)->text(), QString());
    garbage.LetGo();
    ASSERT_TRUE(AwaitPdfWorkerTried());
    // A4 as Qt's PDF writer makes it
    EXPECT_EQ(form->ListBilder->item(0, 1)->text(), QStringLiteral("20.99cm * 29.70cm"));
    EXPECT_EQ(form->PaintBox1->size(), QSize(793, 1123));
    SetPdfWorkerProgram(QString());
}

// On its first showing the picture columns are as wide as their titles and
// cells (a PDF's page size and the date too) and shown whole, the preview
// keeping its room; the usage list's columns too.
TEST_F(PictureListWindow, OpensWithItsColumnsAsWideAsTheirContents) {
    TPmxPictureListItem *picture = pictures.NewPicture(QStringLiteral("x"));
    picture->LoadFromFile(A4Pdf(QStringLiteral("preisliste.pdf")));
    picture->SetDatum(46000);
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite mit einem recht langen Namen"));
    auto item = std::make_unique<TPmxDIPdf>();
    item->SetPictureListId(picture->Id());
    page->AddDrawItemX(std::move(item), QStringLiteral("PDF"));
    main->Area.resize(900, 650);
    main->Area.show();
    TFormBilderListe *form = TFormBilderListe::Execute(context);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->SubWindow(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ListBilder->item(0, 1)->text().left(8), QStringLiteral("20.99cm "));
    EXPECT_EQ(CutColumns(*form->ListBilder), QStringList());
    const QHeaderView *header = form->ListBilder->horizontalHeader();
    EXPECT_LE(header->sectionViewportPosition(3) + header->sectionSizeHint(3), form->ListBilder->viewport()->width());
    EXPECT_GE(form->ScrollBox1->width(), 195);
    form->ListBilder->selectRow(0);
    ASSERT_EQ(form->ListSeitenListe->rowCount(), 1);
    EXPECT_EQ(CutColumns(*form->ListSeitenListe), QStringList());
}

// Rows added or changed while the list is open fit the columns again: an
// imported PDF's long name, its page size and date, a name made longer in the
// properties dialog show whole at once.
TEST_F(PictureListWindow, ColumnsFitRowsAddedOrChangedWhileOpen) {
    AddPicture(QStringLiteral("A"));
    main->Area.resize(900, 650);
    main->Area.show();
    TFormBilderListe *form = TFormBilderListe::Execute(context);
    ASSERT_NE(form, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(CutColumns(*form->ListBilder), QStringList());

    form->ImportPictures({A4Pdf(QStringLiteral("Mehrseitige Preisliste.pdf"))});
    ASSERT_EQ(form->ListBilder->rowCount(), 2);
    EXPECT_EQ(form->ListBilder->item(1, 0)->text(), QStringLiteral("Mehrseitige Preisliste.pdf"));
    EXPECT_EQ(CutColumns(*form->ListBilder), QStringList());

    form->ListBilder->selectRow(0);
    TModalAnswerer<TFormDesiBildEigenschaften> rename([](TFormDesiBildEigenschaften &d) {
        d.EdName->setText(QStringLiteral("Firmenlogo in voller Breite für die Titelseite"));
        d.BtnOK->click();
    });
    form->Aendern();
    EXPECT_TRUE(rename.Shown());
    EXPECT_EQ(form->ListBilder->item(0, 0)->text(), QStringLiteral("Firmenlogo in voller Breite für die Titelseite"));
    EXPECT_EQ(CutColumns(*form->ListBilder), QStringList());
    // The preview keeps its room.
    EXPECT_GE(form->ScrollBox1->width(), 195);
}

} // namespace
