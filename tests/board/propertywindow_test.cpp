// The property window: editing dispatched by field type (a table, each
// dialog answered), numbers kept or refused, colours in every mode, picture
// fields, the item-name box, position text, z-order, quick select, marking,
// renaming, the standard field, and the window following the focused board.

#include "boardtestutil.h"

#include "board/widgets/farbauswahl.h"
#include "board/widgets/iteminputdlgs.h"
#include "board/widgets/positiondlg.h"
#include "board/widgets/propertywindow.h"

#include "Pmx/fieldtable.h"
#include "Pmx/filer.h"
#include "Pmx/pdfitem.h"
#include "Pmx/pictureitems.h"
#include "foundation/clipboard.h"
#include "foundation/notifier.h"
#include "foundation/widgets/controls_testutil.h"
#include "foundation/widgets/numedit.h"
#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/unprivileged.h"

#include <QCoreApplication>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// An item with a field of every kind the generic items lack.
class TPropTestItem : public TPmxDrawItem {
    JX_CLASS(TPropTestItem, TPmxDrawItem)
public:
    // More digits than the dialog offers: it shows 12,3457, so a value read back from that text
    // would differ from this one.
    double Zahl = 12.3456789;
    int Ganz = 7;
    QStringList Zeilen{QStringLiteral("eins")};
    QString Wahl = QStringLiteral("Alpha");
    QString Notiz;
    TColor Farbe = clWhite;

    // One table serves the whole class: it is built on the first call, continues the base class's
    // table, and its accessors capture nothing but get the item as an argument. "Rahmen links" and
    // "Fixiert", which the tests edit too, are not listed here and come from the base table.
    static const TPmxFieldTable &Fields() {
        using F = TPmxField<TPropTestItem>;
        using I = TPropTestItem;
        // "Wahl" has both a value and a list of values, which makes the window offer a choice;
        // "Notiz" has only a value and is typed freely. "Eigen" has no accessors, so editing it
        // depends on the board's custom dialog hook.
        static const TPmxFieldTable table(
            &TPmxDrawItem::Fields(),
            {F("Zahl", Ftfloat).Float([](I &i) { return i.Zahl; }, [](I &i, double v) { i.Zahl = v; }),
             F("Ganzzahl", FtInteger).Integer([](I &i) { return i.Ganz; }, [](I &i, int v) { i.Ganz = v; }),
             F("Zeilen", FtStrings)
                 .Lines([](I &i, TStringList &l) { l.Assign(TStringList(i.Zeilen)); },
                        [](I &i, const TStringList &l) { i.Zeilen = l.ToStringList(); }),
             F("Wahl", FtString)
                 .String([](I &i) { return i.Wahl; }, [](I &i, const QString &v) { i.Wahl = v; })
                 .Values([](I &, TStringList &l) { l.AddStrings(Lst({"Alpha", "Beta", "Gamma"})); }),
             F("Notiz", FtString).String([](I &i) { return i.Notiz; }, [](I &i, const QString &v) { i.Notiz = v; }),
             F("Testfarbe", FtColor).Color([](I &i) { return i.Farbe; }, [](I &i, TColor v) { i.Farbe = v; }),
             F("Eigen", FTCustom)});
        return table;
    }
    // Virtual, so that code holding only a TPmxDrawItem reaches the fields added here.
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
    // Nothing to do: Farbe holds a plain colour value and no colour name.
    void ChangeColorName(const QString &, const QString &) override {}
    // What the fields set is saved, as with every item: the board tells an edit by it.
    void WriteData(TWriter &Writer) override {
        // The base part goes first, then the item's own values in a fixed order. A new field in
        // Fields() needs its line here as well, or DispatchByFieldType would miss the change
        // notice after editing it.
        TPmxDrawItem::WriteData(Writer);
        Writer.WriteFloat(Zahl);
        Writer.WriteInteger(qint32(Ganz));
        // The list becomes one string: "a" and "b" are written as "a\nb".
        Writer.WriteString(Zeilen.join(u'\n'));
        Writer.WriteString(Wahl);
        Writer.WriteString(Notiz);
        Writer.WriteInteger(qint32(Farbe));
    }
};

// A board whose string fields can offer suggestions.
class TSuggestionBoard : public TPmxDesignBoardModel {
public:
    // Below zero the base class answers; from zero on, this number is returned for whatever field
    // is asked about.
    int Presets = -1;
    int HasStringFieldVorgaben(const QString &aFieldName) const override {
        return Presets >= 0 ? Presets : TPmxDesignBoardModel::HasStringFieldVorgaben(aFieldName);
    }
};

// Every test starts with three items, P, R and S, added in that order, with P selected and the
// window attached to the board. The z-order and name-list tests rely on that order and count.
class PropertyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is emptied before the classes are registered, so a test does not depend on
        // what an earlier one left there.
        ResetClassRegistry();
        RegisterPmxClasses();
        board = std::make_unique<TSuggestionBoard>();
        // 254 dpi comes to exactly 10 dots per millimetre.
        board->SetDpi(254, 254);
        board->Resize(1000, 700);
        item = Add<TPropTestItem>(QStringLiteral("P"), 1, 1);
        Add<TPmxDIRectangle>(QStringLiteral("R"), 3, 1);
        Add<TPmxDIRectangle>(QStringLiteral("S"), 5, 1);
        // Set once the items are in place. Tests that look at the counter set it back to 0 just
        // before the edit they measure.
        board->OnPropertyValueChanged = [this](TPmxDesignBoardModel &) { ++changes; };
        window = std::make_unique<TFormPMXProperties>();
        // The window gets its board before P is selected, so the selection already reaches it and
        // fills its list.
        window->setPmxDesignBordasOwner(board.get());
        Select(QStringLiteral("P"));
    }
    void TearDown() override {
        // The window holds a pointer to the board, so it goes first, while the board still exists.
        window.reset();
        board.reset();
        ResetClassRegistry();
    }
    // Creates the item, gives it to the container and returns a plain pointer for the test. The
    // container owns the item, so the pointer is good only as long as the board keeps it.
    template <class T> T *Add(const QString &name, double left, double top) {
        auto owned = std::make_unique<T>();
        // Taken before the move, which leaves owned empty.
        T *p = owned.get();
        board->PmxContainer()->AddDrawItemX(std::move(owned), name);
        p->Left().SetSimpleValue(left);
        p->Top().SetSimpleValue(top);
        return p;
    }
    void Select(const QString &name) { board->SelectDrawItem(name, true, false, true); }
    // Selects the field's line and edits it.
    bool Edit(const QString &field) {
        // The text before the tab is compared whole, so "Farbe" does not hit a longer name that
        // begins the same way. Without such a line the result is false and no dialog opens.
        for (int i = 0; i < window->LbProperties->count(); ++i)
            if (window->LbProperties->item(i)->text().section(QLatin1Char('\t'), 0, 0) == field) {
                // The row is set first because the click handler works on the current line.
                window->LbProperties->setCurrentRow(i);
                window->LbPropertiesClick();
                // Leaving at once matters: the edit refreshes the list, so the loop's index no
                // longer has to fit it.
                return true;
            }
        return false;
    }
    QString LineOf(const QString &field) const {
        // The tab belongs to the search text, so a field name that only begins with the wanted one
        // is passed over. An empty result means there is no such line.
        for (int i = 0; i < window->LbProperties->count(); ++i)
            if (window->LbProperties->item(i)->text().startsWith(field + QLatin1Char('\t')))
                return window->LbProperties->item(i)->text();
        return QString();
    }
    // Wraps a handler that fills in the dialog so that OK is clicked afterwards. The dialog type
    // must be named at the call, because it cannot be deduced from a lambda.
    template <class D> static std::function<void(D &)> Ok(std::function<void(D &)> aFill) {
        // aFill is copied into the returned handler, which runs long after this call has ended.
        return [aFill](D &d) {
            aFill(d);
            d.BtnOK->click();
        };
    }

    std::unique_ptr<TSuggestionBoard> board;
    std::unique_ptr<TFormPMXProperties> window;
    TPropTestItem *item = nullptr;
    int changes = 0;
    // Declared before scope, which refers to it: members are built in this order and destroyed in
    // reverse, so the notifier outlives its scope.
    TjxRecordingNotifier notes;
    TjxNotifierScope scope{notes};
};

TEST_F(PropertyWindowTest, DispatchByFieldType) {
    QString customField;
    // The hook gets the names of the items being edited and the field name, giving "Eigen:P" here.
    // Setting used tells the window that the host has dealt with the field.
    board->OnCustomPropertydialog = [&](TPmxDesignBoardModel &, TStringList &items, const QString &field, bool &used) {
        customField = field + QLatin1Char(':') + items[0];
        used = true;
    };
    // A host handler replaces the colour dialog, so the "Testfarbe" case has no dialog to answer.
    window->SetCustomColorDialog([](QObject *, TColor &c) { c = 0x123456; });
    // Both functions capture the test's locals by reference and must run while the test body is
    // active.
    struct Case {
        const char *field;
        std::function<void()> edit; // opens and answers the dialog
        std::function<bool()> done;
    };
    // Only the pointer is captured, which holds because the callers pass string literals.
    auto text = [](const char *answer) {
        return Ok<TFormPMXTextEingabe>([answer](TFormPMXTextEingabe &d) { d.EditText->setText(QString::fromUtf8(answer)); });
    };
    // Each edit creates its answerer before calling Edit: Edit returns only once the modal dialog
    // is closed, so the answer has to be waiting by then.
    const Case cases[] = {
        {"Zahl", [&] { TModalAnswerer<TFormPMXTextEingabe> a(text("2,5")); Edit(QStringLiteral("Zahl")); },
         [&] { return item->Zahl == 2.5; }},
        {"Ganzzahl", [&] { TModalAnswerer<TFormPMXTextEingabe> a(text("42")); Edit(QStringLiteral("Ganzzahl")); },
         [&] { return item->Ganz == 42; }},
        {"Notiz", [&] { TModalAnswerer<TFormPMXTextEingabe> a(text("frei")); Edit(QStringLiteral("Notiz")); },
         [&] { return item->Notiz == QStringLiteral("frei"); }},
        {"Zeilen",
         [&] {
             // The line break typed into the memo separates two entries, so the field ends up as
             // "a" and "b".
             TModalAnswerer<TFormPMXTextZeilenEingabe> a(Ok<TFormPMXTextZeilenEingabe>(
                 [](TFormPMXTextZeilenEingabe &d) { d.MemoTextZeilen->setPlainText(QStringLiteral("a\nb")); }));
             Edit(QStringLiteral("Zeilen"));
         },
         [&] { return item->Zeilen == Lst({"a", "b"}); }},
        {"Wahl", // a fixed choice: the list with a filter
         [&] {
             TModalAnswerer<TFormPMXTextAuswahlLb> a(Ok<TFormPMXTextAuswahlLb>([](TFormPMXTextAuswahlLb &d) {
                 // The list opens on the field's present value, not simply on its first line,
                 // although here they are the same entry.
                 EXPECT_EQ(d.LbAuswahl->currentItem()->text(), QStringLiteral("Alpha"));
                 d.LbAuswahl->setCurrentItem(d.LbAuswahl->findItems(QStringLiteral("Gamma"), Qt::MatchExactly)[0]);
             }));
             Edit(QStringLiteral("Wahl"));
         },
         [&] { return item->Wahl == QStringLiteral("Gamma"); }},
        {"Rahmen links",
         [&] {
             // A position field opens the position dialog; without terms the typed "3" becomes the
             // plain value 3.0.
             TModalAnswerer<TFormPmxDialogPosition> a(
                 Ok<TFormPmxDialogPosition>([](TFormPmxDialogPosition &d) { d.EdWert->setText(QStringLiteral("3")); }));
             Edit(QStringLiteral("Rahmen links"));
         },
         [&] { return item->Left().SimpleValue() == 3.0; }},
        {"Testfarbe", [&] { Edit(QStringLiteral("Testfarbe")); }, [&] { return item->Farbe == 0x123456; }},
        {"Eigen", [&] { Edit(QStringLiteral("Eigen")); }, [&] { return customField == QStringLiteral("Eigen:P"); }},
        {"Fixiert",
         [&] {
             TModalAnswerer<TFormPMXBooleanEingabe> a(
                 Ok<TFormPMXBooleanEingabe>([](TFormPMXBooleanEingabe &d) { d.CheckBox1->setChecked(true); }));
             Edit(QStringLiteral("Fixiert"));
         },
         [&] { return item->GetFixedOnDesignboard(); }},
    };
    // The cases run one after another on the same item P, so each starts from what the earlier
    // ones have set.
    for (const Case &c : cases) {
        // Stops the test if the field has no line, since the edit would then open nothing and the
        // later checks would mislead.
        ASSERT_FALSE(LineOf(QString::fromUtf8(c.field)).isEmpty()) << c.field;
        changes = 0;
        c.edit();
        EXPECT_TRUE(c.done()) << c.field;
        // The custom hook only notes the field and leaves the item as it was, so no change notice
        // is demanded for "Eigen".
        if (QByteArray(c.field) != "Eigen") { EXPECT_GT(changes, 0) << c.field; }
        // The edited field keeps its line selected in the refreshed list.
        EXPECT_TRUE(window->SelectedPropertyLine().startsWith(QString::fromUtf8(c.field))) << c.field;
    }
    // None of the accepted answers above may have raised a message.
    EXPECT_TRUE(notes.Messages().isEmpty());

    // A line the selection does not know raises the case error.
    window->LbProperties->addItem(QStringLiteral("Gibt es nicht\tx"));
    // The added line is the last one, hence count minus one.
    window->LbProperties->setCurrentRow(window->LbProperties->count() - 1);
    EXPECT_THROW(window->LbPropertiesClick(), EjxException);
}

TEST_F(PropertyWindowTest, NumbersKeptOrRefused) {
    // Offered with 6 digits; confirmed as shown, the value keeps all of them.
    QString offered;
    {
        // The handler only reads the text; Ok then confirms it untouched.
        TModalAnswerer<TFormPMXTextEingabe> a(Ok<TFormPMXTextEingabe>([&](TFormPMXTextEingabe &d) {
            offered = d.EditText->text();
        }));
        Edit(QStringLiteral("Zahl"));
    }
    // 12.3456789 rounded to 6 significant digits, with a decimal comma.
    EXPECT_EQ(offered, QStringLiteral("12,3457"));
    // Storing the number parsed from the offered text would give 12.3457 and fail here.
    EXPECT_DOUBLE_EQ(item->Zahl, 12.3456789);
    // A wrong number is reported and changes nothing.
    for (const char *typed : {"12,3x", "1.2,3", ""}) {
        // Three kinds of wrong input: a trailing letter, a point and a comma together, and no text
        // at all.
        TModalAnswerer<TFormPMXTextEingabe> a(Ok<TFormPMXTextEingabe>(
            [typed](TFormPMXTextEingabe &d) { d.EditText->setText(QString::fromUtf8(typed)); }));
        Edit(QStringLiteral("Zahl"));
    }
    EXPECT_DOUBLE_EQ(item->Zahl, 12.3456789);
    // One message for each of the three wrong entries; confirming the unchanged value before them
    // gave none.
    ASSERT_EQ(notes.Messages().size(), 3);
    EXPECT_EQ(notes.Messages()[0].Text, QStringLiteral("'12,3x' ist kein gültiger Gleitkommawert"));
    {
        TModalAnswerer<TFormPMXTextEingabe> a(
            Ok<TFormPMXTextEingabe>([](TFormPMXTextEingabe &d) { d.EditText->setText(QStringLiteral("4.5")); }));
        Edit(QStringLiteral("Ganzzahl"));
    }
    // 4.5 is refused for an integer field and not rounded to 4 or 5.
    EXPECT_EQ(item->Ganz, 7);
    EXPECT_EQ(notes.Messages().last().Text, QStringLiteral("'4.5' ist kein gültiger Integerwert"));
    // A decimal point is taken as well as a comma.
    {
        // The blanks around the number do not matter. 0.125 has an exact binary form, so nothing
        // is lost in reading it.
        TModalAnswerer<TFormPMXTextEingabe> a(
            Ok<TFormPMXTextEingabe>([](TFormPMXTextEingabe &d) { d.EditText->setText(QStringLiteral(" 0.125 ")); }));
        Edit(QStringLiteral("Zahl"));
    }
    EXPECT_DOUBLE_EQ(item->Zahl, 0.125);
}

TEST_F(PropertyWindowTest, StringSuggestionsWithHostHooks) {
    // With suggestions on offer, "Wahl" opens the dialog with an editable combo box instead of the
    // filtered list seen in DispatchByFieldType.
    board->Presets = 1;
    // Runs on the value before the dialog shows it, so "Alpha" is offered as "ALPHA".
    board->OnDrawItemStringfieldchangeValueBeforePropEd = [](TPmxDesignBoardModel &, const QString &, QString &v) {
        v = v.toUpper();
    };
    // Runs on the confirmed text before it is stored, so the typed "Delta" becomes "Delta!".
    board->OnDrawItemStringfieldchangeValueAfterPropEd = [](TPmxDesignBoardModel &, const QString &, QString &v) {
        v += QStringLiteral("!");
    };
    QString shown;
    {
        TModalAnswerer<TFormPMXTextEingabeCB> a(Ok<TFormPMXTextEingabeCB>([&](TFormPMXTextEingabeCB &d) {
            shown = d.ComboBox1->currentText();
            EXPECT_TRUE(d.ComboBox1->isEditable());
            // "Delta" is none of the field's three values, so the box must accept free text.
            d.ComboBox1->setEditText(QStringLiteral("Delta"));
        }));
        Edit(QStringLiteral("Wahl"));
    }
    EXPECT_EQ(shown, QStringLiteral("ALPHA"));
    EXPECT_EQ(item->Wahl, QStringLiteral("Delta!"));
    // On cancel neither hook may leave a trace in the item: stored after all, the value would have
    // come out in capitals with a second exclamation mark.
    TModalAnswerer<TFormPMXTextEingabeCB> a([](TFormPMXTextEingabeCB &d) { d.BtnCancel->click(); });
    Edit(QStringLiteral("Wahl"));
    EXPECT_EQ(item->Wahl, QStringLiteral("Delta!"));
}

TEST_F(PropertyWindowTest, ColorChoice) {
    // The same colour again does not reach the board.
    window->SetCustomColorDialog([](QObject *, TColor &) {});
    // Counting starts here because selecting and earlier steps may have raised notices.
    changes = 0;
    Edit(QStringLiteral("Testfarbe"));
    EXPECT_EQ(changes, 0);

    // Fill and border colour together.
    auto *r = board->PmxContainer()->DrawItemByName(QStringLiteral("R"));
    Select(QStringLiteral("R"));
    // With this set, choosing the fill colour writes the border colour as well, so a single edit
    // changes both fields.
    window->setRandfrabeGleichfuellfarbe = true;
    // The handler is told which window asks, so a host can tell several windows apart.
    window->SetCustomColorDialog([](QObject *sender, TColor &c) {
        EXPECT_NE(qobject_cast<TFormPMXProperties *>(sender), nullptr);
        c = clRed;
    });
    Edit(QStringLiteral("Farbe"));
    EXPECT_EQ(r->GetColorField(QStringLiteral("Farbe")), clRed);
    EXPECT_EQ(r->GetColorField(QStringLiteral("Randfarbe")), clRed);

    // Without a host handler: the standard colour dialog with the custom-colour file.
    window->SetCustomColorDialog(nullptr);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("farben.cust"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // ColorA is the first custom colour and ColorB the second. The hexadecimal letters are
        // upper case here and are written back in lower case, which shows below that the file was
        // really rewritten.
        f.write("ColorA=00FF0000\r\nColorB=000000FF\r\n");
    }
    window->customcolorFile = file;
    TColor color = clWhite;
    QColor custom;
    {
        TModalAnswerer<QColorDialog> a([&](QColorDialog &d) {
            // Qt keeps the custom colours for the whole application, so they can be read here,
            // once the file has been loaded and the dialog is open.
            custom = QColorDialog::customColor(0);
            d.setCurrentColor(QColor(0, 128, 0));
            d.accept();
        });
        window->ChooseColor(color);
    }
    EXPECT_EQ(custom, QColor(0, 0, 255)); // the file holds TColor values: FF0000 is blue
    // ChooseColor changes its argument in place, and Qt's colour comes back converted to a TColor.
    EXPECT_EQ(color, RGBToColor(0, 128, 0));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = saved.readAll().split('\n');
    EXPECT_EQ(lines[0].trimmed(), QByteArray("ColorA=00ff0000"));
    EXPECT_EQ(lines[1].trimmed(), QByteArray("ColorB=000000ff"));
    // Qt has 16 custom colours. Each one's line ends in a line break, so splitting gives 17 parts
    // with an empty last one.
    EXPECT_EQ(lines.size(), 17);
    // Closed so that the same QFile can be opened again after the failed save.
    saved.close();

    // On a full disk the color stands, the file stays, and the failure is shown and logged.
    {
        // A recorder of its own, hiding the fixture's inside this block, so the message count
        // covers this one save.
        TjxRecordingNotifier notes;
        TjxNotifierScope scope{notes};
        const TLogCapture log;
        QColorDialog::setCustomColor(0, QColor(1, 2, 3));
        {
            // With a limit of zero bytes no file can grow, which acts like a full disk. The limit
            // lasts only for this inner block, so the checks after it run under normal conditions.
            const TFileSizeLimit limit(0);
            // If the limit could not be set, the save would succeed and the test would show
            // nothing about failure.
            ASSERT_TRUE(limit.IsSet());
            TModalAnswerer<QColorDialog> a([&](QColorDialog &d) {
                d.setCurrentColor(QColor(0, 0, 128));
                d.accept();
            });
            window->ChooseColor(color);
        }
        // The choice made in the dialog counts even though saving the custom colours failed.
        EXPECT_EQ(color, RGBToColor(0, 0, 128));
        ASSERT_EQ(notes.Messages().size(), 1);
        // Only the beginning is compared, up to the file name, as the rest gives the system's
        // reason.
        EXPECT_TRUE(notes.Messages()[0].Text.startsWith(
            QStringLiteral("Die eigenen Farben konnten nicht gespeichert werden:\r\nDie Datei \"") + file))
            << notes.Messages()[0].Text.toStdString();
        EXPECT_EQ(log.With(QStringLiteral("vsk.board: TFormPMXProperties.ChooseColorWithDialog")).size(), 1);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        // The old first line is still there, so the failed save did not empty or shorten the file.
        EXPECT_EQ(saved.readAll().split('\n')[0].trimmed(), QByteArray("ColorA=00ff0000"));
        saved.close();
    }
    // A file the user may not change stays, as an ordinary user, and the message says why.
    {
        TjxRecordingNotifier notes;
        TjxNotifierScope scope{notes};
        const TWriteProtectedFile protectedFile(dir.path(), file);
        {
            // Permission bits do not stop root, so the save runs as an ordinary user; otherwise it
            // could succeed when the tests are run as root. The scope ends before the results are
            // checked.
            const TUnprivilegedScope unprivileged;
            TModalAnswerer<QColorDialog> a([&](QColorDialog &d) {
                d.setCurrentColor(QColor(0, 64, 0));
                d.accept();
            });
            window->ChooseColor(color);
        }
        EXPECT_EQ(color, RGBToColor(0, 64, 0));
        ASSERT_EQ(notes.Messages().size(), 1);
        // Here the whole text is fixed: the heading, the file, the note that the former version is
        // unchanged, and the reason.
        EXPECT_EQ(notes.Messages()[0].Text,
                  QStringLiteral("Die eigenen Farben konnten nicht gespeichert werden:\r\nDie Datei \"") + file +
                      QStringLiteral("\" wurde nicht geschrieben; die bisherige Fassung ist unverändert. ") +
                      TWriteProtectedFile::Says());
        EXPECT_TRUE(protectedFile.Unchanged());
    }

    // Mode 1: the colour list dialog.
    PmxPropColorDialogMode = 1;
    {
        // One click on the white field both chooses the colour and closes the dialog; no OK button
        // is needed.
        TModalAnswerer<TFormPmxFarbAuswahl> a([](TFormPmxFarbAuswahl &d) { d.PanelFarbewhite->LeftClicked(); });
        // The host handler is still unset from above, so the mode decides which dialog appears.
        window->ChooseColor(color);
    }
    // The mode is a global variable and outlives the test, so it is moved away from 1 before
    // anything else can fail.
    PmxPropColorDialogMode = 2;
    EXPECT_EQ(color, clWhite);
}

TEST_F(PropertyWindowTest, PictureFields) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("gut.png"));
    const QString bad = dir.filePath(QStringLiteral("kaputt.png"));
    // The width of 8 is what the later checks recognise this picture by.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(good));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The name ends in .png but the content is plain text, so the dialog accepts the file and
        // loading it fails.
        f.write("kein Bild");
    }
    auto *png = Add<TPmxDIPng>(QStringLiteral("Png"), 1, 4);
    Select(QStringLiteral("Png"));
    // The field name comes from the language texts, so the test does not depend on its wording.
    const QString field = TPmxDrawItem::LanguageText(jxLng_cPmxDiPng);
    auto choose = [](const QString &path) {
        return [path](QFileDialog &d) {
            d.selectFile(path);
            // QFileDialog makes accept() protected, while it is public in QDialog. The call
            // through the base is virtual and still runs the file dialog's own version.
            static_cast<QDialog &>(d).accept();
        };
    };
    // Fetched once, before any loading: the same picture object is filled by the edit and read
    // again after the failed one.
    auto *picture = static_cast<TPmxRasterPicture *>(png->PngObjectField(field));
    {
        TModalAnswerer<QFileDialog> a(choose(good));
        Edit(field);
    }
    EXPECT_EQ(picture->Width(), 8);
    // A file that cannot be loaded raises, and the item keeps its picture.
    {
        TModalAnswerer<QFileDialog> a(choose(bad));
        EXPECT_THROW(Edit(field), Exception);
    }
    // Still the width of the good picture, so the failed load did not clear it first.
    EXPECT_EQ(picture->Width(), 8);

    // A picture named in the field's text is removed first, after the question.
    auto *bitmap = Add<TPmxDIBitmap>(QStringLiteral("Bmp"), 4, 4);
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("logo.bmp"))));
    // Set with the full path, but the field later reads as "logo.bmp", the bare file name.
    bitmap->SetStringField(TPmxDrawItem::LanguageText(jxLng_cPmxDiBitmap), dir.filePath(QStringLiteral("logo.bmp")));
    Select(QStringLiteral("Bmp"));
    // The answer is queued first because the question comes up during the edit. Neither of these
    // two edits has a file dialog to answer.
    notes.QueueAnswer(mrNo);
    Edit(TPmxDrawItem::LanguageText(jxLng_cPmxDiBitmap));
    EXPECT_EQ(bitmap->GetStringField(TPmxDrawItem::LanguageText(jxLng_cPmxDiBitmap)), QStringLiteral("logo.bmp"));
    notes.QueueAnswer(mrYes);
    Edit(TPmxDrawItem::LanguageText(jxLng_cPmxDiBitmap));
    EXPECT_EQ(bitmap->GetStringField(TPmxDrawItem::LanguageText(jxLng_cPmxDiBitmap)), QString());
    // Only the two questions; the broken PNG above raised an exception and no message.
    ASSERT_EQ(notes.Messages().size(), 2);
    EXPECT_EQ(notes.Messages()[0].Text, QStringLiteral("Soll das vorhandene Bild entfernt werden?"));
    EXPECT_EQ(notes.Messages()[0].Kind, TjxMessageKind::YesNo);

    // A metafile kept outside the item: only its file name goes into the field.
    const QString wmf = dir.filePath(QStringLiteral("grafik.wmf"));
    {
        QFile f(wmf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This is no metafile, yet it can be chosen as long as it stays outside the item, because
        // then only its name is stored.
        f.write("keine Grafik");
    }
    auto *meta = Add<TPmxDIMetafile>(QStringLiteral("Wmf"), 6, 4);
    Select(QStringLiteral("Wmf"));
    const QString metaField = TPmxDrawItem::LanguageText(jxLng_cPmxDiMetafile);
    // No means the picture is not taken into the item.
    notes.QueueAnswer(mrNo);
    {
        TModalAnswerer<QFileDialog> a(choose(wmf));
        Edit(metaField);
    }
    EXPECT_EQ(notes.Messages().last().Text, QStringLiteral("Als internes Bild speichern?"));
    EXPECT_EQ(meta->GetStringField(metaField), QStringLiteral("grafik.wmf"));
    // Kept inside: the metafile is stored in the item; a file that is no
    // metafile is refused and the item keeps the one it has.
    auto *inner = Add<TPmxDIMetafile>(QStringLiteral("Wmf2"), 6, 6);
    Select(QStringLiteral("Wmf2"));
    auto *stored = static_cast<TPmxMetafile *>(inner->MetafileField(metaField));
    notes.QueueAnswer(mrYes);
    {
        TModalAnswerer<QFileDialog> a(choose(TestDataPath(QStringLiteral("metafiles/figures.wmf"))));
        Edit(metaField);
    }
    // Nothing is named in the text field when the picture itself lies in the item.
    EXPECT_EQ(inner->GetStringField(metaField), QString());
    ASSERT_FALSE(stored->Empty());
    // Kept for comparing byte by byte after the refused file.
    const QByteArray bytes = stored->SaveToBytes();
    notes.QueueAnswer(mrYes);
    {
        TModalAnswerer<QFileDialog> a(choose(wmf));
        // The same file that was accepted by name a moment ago fails now, as it has to be read to
        // be stored.
        EXPECT_THROW(Edit(metaField), Exception);
    }
    EXPECT_EQ(stored->SaveToBytes(), bytes);
}

// The file dialog of a PDF or metafile field shows the files of its kind
// first, and every file as the other choice; its file name starts empty.
TEST_F(PropertyWindowTest, PictureFieldDialogOffersTheFilesOfItsKind) {
    Add<TPmxDIPdf>(QStringLiteral("Pdf"), 1, 4);
    Add<TPmxDIMetafile>(QStringLiteral("Wmf"), 4, 4);
    const struct {
        const char *Item;
        TjxLanguageItems_Pmx Field;
        // Each pattern names the suffix in both spellings, since file names can be case-sensitive.
        const char *Kind;
    } cases[] = {{"Pdf", jxLng_cPmxDiPdf, "PDF (*.pdf *.PDF)"}, {"Wmf", jxLng_cPmxDiMetafile, "WMF (*.wmf *.WMF)"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Item);
        Select(QLatin1String(c.Item));
        QStringList offered;
        QString shown, typed;
        {
            TModalAnswerer<QFileDialog> a([&](QFileDialog &d) {
                // Everything is read inside the handler, while the dialog exists. It is then
                // rejected, so the item stays as it was.
                offered = d.nameFilters();
                shown = d.selectedNameFilter();
                // This is the object name of the name box in Qt's own file dialog.
                if (auto *name = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) typed = name->text();
                d.reject();
            });
            ASSERT_TRUE(Edit(TPmxDrawItem::LanguageText(c.Field)));
            // Makes sure the handler ran; without it the empty typed name below would prove
            // nothing.
            EXPECT_TRUE(a.Shown());
        }
        EXPECT_EQ(offered, QStringList({QLatin1String(c.Kind), QStringLiteral("Alle Dateien (*)")}));
        EXPECT_EQ(shown, QLatin1String(c.Kind));
        EXPECT_EQ(typed, QString());
    }
}

TEST_F(PropertyWindowTest, NothingWithoutALine) {
    // No current line, so neither the click nor Enter has a field to edit.
    window->LbProperties->setCurrentRow(-1);
    {
        // Catches a dialog of whatever kind and rejects it, so a failing test ends with Shown()
        // true instead of waiting for a user.
        TModalAnswerer<QDialog> any([](QDialog &d) { d.reject(); });
        window->LbPropertiesClick();
        PressKey(*window->LbProperties, Qt::Key_Return);
        EXPECT_FALSE(any.Shown());
    }
    // Enter on a line edits it.
    Select(QStringLiteral("P"));
    for (int i = 0; i < window->LbProperties->count(); ++i)
        if (window->LbProperties->item(i)->text().startsWith(QStringLiteral("Ganzzahl\t")))
            window->LbProperties->setCurrentRow(i);
    TModalAnswerer<TFormPMXTextEingabe> a(
        Ok<TFormPMXTextEingabe>([](TFormPMXTextEingabe &d) { d.EditText->setText(QStringLiteral("9")); }));
    // Goes through the list's key handling this time, not through a direct call of the click
    // handler.
    PressKey(*window->LbProperties, Qt::Key_Return);
    EXPECT_EQ(item->Ganz, 9);
}

TEST_F(PropertyWindowTest, ItemNamesPositionAndZOrder) {
    TFormPMXProperties alone;
    EXPECT_EQ(alone.ItemPositionText(), QStringLiteral("???"));
    // The box still has one entry, the empty name, which stands for no item.
    EXPECT_EQ(alone.CbDrawItemList->count(), 1);
    EXPECT_EQ(alone.CbDrawItemList->itemText(0), QString());
    EXPECT_EQ(alone.windowTitle(), QStringLiteral("Eigenschaften"));
    EXPECT_EQ(alone.SbNameSetzen->text(), QStringLiteral("Name"));
    EXPECT_EQ(alone.SbMarkieren->text(), QStringLiteral("Markieren"));

    QStringList names;
    for (int i = 0; i < window->CbDrawItemList->count(); ++i) names.append(window->CbDrawItemList->itemText(i));
    // The empty name comes first, then the items in the order they were added.
    EXPECT_EQ(names, Lst({"", "P", "R", "S"}));
    board->DrawItemSelected(QStringLiteral("P"));
    EXPECT_EQ(window->CbDrawItemList->currentText(), QStringLiteral("P"));
    // P was added first and so lies at the bottom, the first of three.
    EXPECT_EQ(window->LabPosition->text(), QStringLiteral("1/3"));
    // The moves give 3/3 at the front, 2/3 one step back, then 1/3 at the bottom and 2/3 one step
    // forward again.
    window->SbGanzVorneClick();
    EXPECT_EQ(window->LabPosition->text(), QStringLiteral("3/3"));
    window->SbEinsNachHintenClick();
    EXPECT_EQ(window->LabPosition->text(), QStringLiteral("2/3"));
    window->SbGanzHintenClick();
    window->SbEinsNachVorneClick();
    EXPECT_EQ(window->LabPosition->text(), QStringLiteral("2/3"));
    board->DrawItemSelected(QString());
    EXPECT_EQ(window->ItemPositionText(), QString());

    // Choosing a name selects that item.
    window->CbDrawItemList->setCurrentIndex(3);
    window->CbDrawItemListChange();
    EXPECT_EQ(board->GetSelectedDrawitem()->Name(), QStringLiteral("S"));
    window->SbNameKopierenClick();
    TStringList clip;
    StringsFromClipboard(clip);
    EXPECT_EQ(clip.ToStringList(), Lst({"S"}));
}

// A paste selects the pasted item: the item-name box lists and shows it, the position counts it.
TEST_F(PropertyWindowTest, APastedItemIsShownInTheItemNameBox) {
    Select(QStringLiteral("R"));
    // Copying and pasting on the same board would produce a second "R", so the pasted item has to
    // get another name.
    board->SaveToClipboard();
    board->LoadFromClipboard();
    const TPmxDrawItem *pasted = board->GetSelectedDrawitem();
    ASSERT_TRUE(pasted);
    EXPECT_NE(pasted->Name(), QStringLiteral("R"));
    EXPECT_EQ(window->CbDrawItemList->currentText(), pasted->Name());
    // The pasted item is the fourth and lies in front of the other three.
    EXPECT_EQ(window->LabPosition->text(), QStringLiteral("4/4"));
}

TEST_F(PropertyWindowTest, QuickSelectMarkAndRename) {
    // Placed exactly over P, so one point hits two items.
    Add<TPmxDIRectangle>(QStringLiteral("Rahmen"), 1, 1);
    board->SetDrawItemsAtMouseDownPos(board->PmxContainer()->DrawItemsAtPos(1.5, 1.5, false, true), nullptr);
    board->NotifyItemsAtMousePosChanged();
    ASSERT_EQ(window->LbQuickselect->count(), 2);
    // The topmost item is listed first: row 0 is Rahmen, added last, and row 1 is P beneath it.
    window->LbQuickselect->setCurrentRow(1);
    window->LbQuickselectClick();
    EXPECT_EQ(board->GetSelectedDrawitem()->Name(), QStringLiteral("P"));
    EXPECT_EQ(window->CbDrawItemList->currentText(), QStringLiteral("P"));

    // Marking by a part of the name, letter case counting.
    {
        TModalAnswerer<TFormPMXTextEingabe> a(Ok<TFormPMXTextEingabe>([](TFormPMXTextEingabe &d) {
            EXPECT_EQ(d.Label1->text(), QStringLiteral("Elemente mit diesem Begriff werden markiert"));
            EXPECT_EQ(d.EditText->text(), QString());
            // "R" occurs in "R" and in "Rahmen" but not in "P" or "S", so two items become marked.
            d.EditText->setText(QStringLiteral("R"));
        }));
        window->SbMarkierenClick();
    }
    QStringList selected;
    for (const TPmxDrawItem *i : board->SelectedDrawItems()) selected.append(i->Name());
    EXPECT_EQ(selected, Lst({"R", "Rahmen"}));

    // Renaming: append, then replace.
    {
        TModalAnswerer<TFormPmxPropChangeNameDialog> a([](TFormPmxPropChangeNameDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Name ändern"));
            // Button 1 appends the typed text to the old name: "Rahmen" and "_x" give "Rahmen_x".
            // The items marked above are still selected at this point.
            d.RgChangeKindButtons->buttons()[1]->setChecked(true);
            d.EdName->setText(QStringLiteral("_x"));
            d.findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
        });
        window->SbNameSetzenClick();
    }
    EXPECT_NE(board->Drawitembyname(QStringLiteral("Rahmen_x")), nullptr);
    // A single item is selected, so the dialog can offer its name and the replacement gives one
    // "Logo".
    Select(QStringLiteral("S"));
    {
        TModalAnswerer<TFormPmxPropChangeNameDialog> a([](TFormPmxPropChangeNameDialog &d) {
            EXPECT_EQ(d.EdName->text(), QStringLiteral("S"));
            d.RgChangeKindButtons->buttons()[2]->setChecked(true);
            // isHidden() asks about the box itself, so the answer does not depend on whether its
            // parents are on screen. The third choice needs no name and hides the box; going back
            // to the first brings it out again.
            EXPECT_TRUE(d.EdName->isHidden());
            d.RgChangeKindButtons->buttons()[0]->setChecked(true);
            EXPECT_FALSE(d.EdName->isHidden());
            d.EdName->setText(QStringLiteral("Logo"));
            d.findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
        });
        window->SbNameSetzenClick();
    }
    EXPECT_NE(board->Drawitembyname(QStringLiteral("Logo")), nullptr);
}

TEST_F(PropertyWindowTest, StandardFieldAndBoards) {
    // The standard field of a text item is edited at once.
    auto *text = Add<TPmxDIText>(QStringLiteral("T"), 1, 6);
    text->Settext(QStringLiteral("alt"));
    Select(QStringLiteral("T"));
    {
        TModalAnswerer<TFormPMXTextEingabe> a(
            Ok<TFormPMXTextEingabe>([](TFormPMXTextEingabe &d) { d.EditText->setText(QStringLiteral("neu")); }));
        // No line is chosen beforehand: the call finds the field itself and opens its dialog.
        window->SelectStandardProperty();
    }
    EXPECT_EQ(text->Gettext(), QStringLiteral("neu"));

    // A second board takes the window and shows its own fields; leaving it
    // detaches the window, destroying it as well.
    auto other = std::make_unique<TPmxDesignBoardModel>();
    other->SetPmxProperties(window.get());
    // Entering a board is what makes the window follow it.
    other->DoEnter();
    EXPECT_EQ(window->aktivePMXDesignBoard(), other.get());
    // The second board has no items, so only the empty name is listed and there are no fields to
    // show.
    EXPECT_EQ(window->CbDrawItemList->count(), 1);
    EXPECT_EQ(window->LbProperties->count(), 0);
    board->DoEnter();
    EXPECT_EQ(window->aktivePMXDesignBoard(), board.get());
    EXPECT_GT(window->CbDrawItemList->count(), 1);
    // Gives the quick-select list an entry, so that its being emptied on leaving can be seen.
    board->SetDrawItemsAtMouseDownPos({text}, text);
    board->NotifyItemsAtMousePosChanged();
    ASSERT_EQ(window->LbQuickselect->count(), 1);
    board->DoExit();
    EXPECT_EQ(window->aktivePMXDesignBoard(), nullptr);
    // Nothing of the board stays to be chosen.
    EXPECT_EQ(window->LbProperties->count(), 0);
    EXPECT_EQ(window->LbQuickselect->count(), 0);
    EXPECT_EQ(window->CbDrawItemList->count(), 1);
    EXPECT_EQ(window->CbDrawItemList->itemText(0), QString());
    other->DoEnter();
    // The board is destroyed while the window still follows it. The window must have let go of its
    // pointer by then, since the next lines and TearDown use the window again.
    other.reset();
    EXPECT_EQ(window->aktivePMXDesignBoard(), nullptr);
    EXPECT_EQ(window->ItemPositionText(), QStringLiteral("???"));
}

} // namespace

namespace {
// A field name wider than its column ends in "…" where it is cut, and its
// line's tooltip gives the whole name.
TEST_F(PropertyWindowTest, LongFieldNamesEndInAnEllipsis) {
    window->resize(300, 500);
    window->show();
    // A name starts 2 pixels into its 70-pixel column, which leaves the 68 pixels used below.
    window->HeaderListbox->resizeSection(0, 70);
    // Without a current line no selection colour is painted behind the text, so the picture can be
    // compared with black on white.
    window->LbProperties->setCurrentRow(-1);
    // Lets the layout and the new column width take effect before positions are measured.
    QApplication::processEvents();
    const QFont font = window->LbProperties->font();
    const QFontMetrics fm(font);
    QListWidgetItem *line = nullptr;
    QString name;
    for (int i = 0; i < window->LbProperties->count(); ++i) {
        const QString n = window->LbProperties->item(i)->text().section(QLatin1Char('\t'), 0, 0);
        // Finds the widest name by its width in pixels, as the number of letters says little in a
        // proportional font.
        if (fm.horizontalAdvance(n) > fm.horizontalAdvance(name)) {
            name = n;
            line = window->LbProperties->item(i);
        }
    }
    ASSERT_NE(line, nullptr);
    // If the widest name fitted, nothing would be cut and the comparison below would be empty.
    ASSERT_GT(fm.horizontalAdvance(name), 68);
    EXPECT_EQ(line->toolTip(), name);

    const QRect row = window->LbProperties->visualItemRect(line);
    const QRect nameArea(row.left() + 2, row.top(), 68, row.height());
    // Paints a text the way the list should, with the same font, size and alignment, so the two
    // pictures can be compared pixel by pixel.
    auto written = [&](const QString &text) {
        QImage image(nameArea.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(0, 0), nameArea.size()), Qt::AlignLeft | Qt::AlignVCenter, text);
        return image;
    };
    // Brought to the format used in written(), because QImage treats pictures of different formats
    // as unequal.
    const QImage shown =
        window->LbProperties->viewport()->grab().toImage().copy(nameArea).convertToFormat(QImage::Format_RGB32);
    const QString elided = fm.elidedText(name, Qt::ElideRight, 68);
    ASSERT_TRUE(elided.endsWith(QChar(0x2026)));
    EXPECT_EQ(shown, written(elided));
    EXPECT_NE(shown, written(name)); // not merely cut off at the column
}
TEST_F(PropertyWindowTest, HeaderButtonsAreWideEnoughForTheirCaptions) {
    window->resize(300, 500);
    // The buttons get their real widths only when the window is laid out for showing.
    window->show();
    for (const char *name : {"SbGanzHinten", "SbGanzVorne", "SbNameSetzen", "SbMarkieren", "SbNameKopieren"}) {
        const auto *button = window->findChild<QToolButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        // The size hint is the width the button needs for its caption; anything narrower would cut
        // it.
        EXPECT_GE(button->width(), button->sizeHint().width()) << name;
    }
    // The column titles keep one line's height in a tall window.
    window->resize(300, 900);
    QCoreApplication::processEvents();
    // The window grew by 400 pixels, and none of that may go to the header.
    EXPECT_EQ(window->HeaderListbox->height(), window->HeaderListbox->sizeHint().height());
}

} // namespace
