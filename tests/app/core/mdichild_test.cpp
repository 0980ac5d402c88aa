// Child-window base: popup entries from the reported buttons, the data-field
// translation between stored ids and shown names, the busy scope.
#include "app/core/appcontext.h"
#include "app/core/busyscope.h"
#include "app/core/logging.h"
#include "app/core/mdichild.h"
#include "board/widgets/designboard.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/variables.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/eventguard.h"
#include "Pmx/drawitem.h"
#include "Pmx/textitem.h"
#include "support/testmainwindow.h"
#include "support/testutil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTemporaryDir>

#include <optional>

namespace {

class PageLike : public TFormJXMdiChildVorlage {
public:
    using TFormJXMdiChildVorlage::TFormJXMdiChildVorlage;
    // The set is assigned outright, so what the caller passed in is lost; Aendern is in it, Neu
    // and Loeschen are not, which is what the popup test reads back from the menu entries.
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override { aButtons = {hfdbAendern, hfdbcopy, hfdbPaste}; }
};

// The directory is declared before the context because members are destroyed in reverse order: the
// context goes first, while the folder of its two ini paths still exists.
struct ContextFixture : ::testing::Test {
    QTemporaryDir dir;
    TVsk6AppContext context{{}, dir.filePath(QStringLiteral("d.ini")), dir.filePath(QStringLiteral("e.ini")), {}};
};

using MdiChildTest = ContextFixture;

TEST_F(MdiChildTest, PopupEntriesFollowTheReportedButtons) {
    PageLike page(context);
    // Emitted by hand in place of opening the menu: the entries take their enabled state in answer
    // to this signal, so checking them before it would prove nothing.
    Q_EMIT page.PopupVsk6DesiMdiChild->aboutToShow();
    EXPECT_FALSE(page.MiNeu->isEnabled());
    EXPECT_TRUE(page.MiAendern->isEnabled());
    EXPECT_FALSE(page.MiLoeschen->isEnabled());
    TFormJXMdiChildVorlage base(context);
    // Starts filled, so that the empty set afterwards shows the base class clearing what it is
    // given rather than leaving it alone.
    Tvsk6DesigerHFButtonSet set{hfdbNeu};
    base.HfEnabledButtons(set);
    EXPECT_TRUE(set.IsEmpty());
    // 0x21 is binary 100001: the two buttons occupy bits 0 and 5, so moving either of them within
    // the enumeration changes this number.
    EXPECT_EQ(Tvsk6DesigerHFButtonSet({hfdbSpeichern, hfdbPaste}).Bits(), 0x21);
}

// The value is passed in and out: AfterPropEd turns the name shown into the text stored,
// BeforePropEd turns it back. Each block feeds the result of the first call into the second.
TEST_F(MdiChildTest, DataFieldShowsNamesAndStoresIds) {
    TVsk6DesignerVariable *variable = context.Root().VariablenListe()->NeueVariable();
    variable->SetVarName(QStringLiteral("Firma"));
    const QString id = QString::number(variable->Id());
    const QString field = TPmxDrawItem::LanguageText(jxLng_cPmxDiDatafield1);
    TFormJXMdiChildVorlage child(context);

    QString value = QStringLiteral("el. Preisliste - Name");
    child.PMXDesignBoard1DrawItemStringfieldchangeValueAfterPropEd(field, value);
    EXPECT_EQ(value, QStringLiteral("evskName"));
    // The field name is given in capitals here, since it has to be recognised whatever its case.
    child.PMXDesignBoard1DrawItemStringfieldchangeValueBeforePropEd(field.toUpper(), value);
    EXPECT_EQ(value, QStringLiteral("el. Preisliste - Name"));

    // A document variable is stored by its number written as text, not by its name.
    value = QStringLiteral("Firma");
    child.PMXDesignBoard1DrawItemStringfieldchangeValueAfterPropEd(field, value);
    EXPECT_EQ(value, id);
    child.PMXDesignBoard1DrawItemStringfieldchangeValueBeforePropEd(field, value);
    EXPECT_EQ(value, QStringLiteral("Firma"));

    // A name that matches nothing does not survive the round trip: it is stored as "0", and "0" is
    // shown as an empty text.
    value = QStringLiteral("Unbekannt");
    child.PMXDesignBoard1DrawItemStringfieldchangeValueAfterPropEd(field, value);
    EXPECT_EQ(value, QStringLiteral("0"));
    child.PMXDesignBoard1DrawItemStringfieldchangeValueBeforePropEd(field, value);
    EXPECT_EQ(value, QString());

    // "Firma" is a variable's name and would become its id in the data field; under another field
    // name it has to stay as typed.
    value = QStringLiteral("Firma");
    child.PMXDesignBoard1DrawItemStringfieldchangeValueAfterPropEd(QStringLiteral("Text"), value);
    EXPECT_EQ(value, QStringLiteral("Firma"));

    TPmxDIText text;
    TStringList list;
    list.Add(QStringLiteral("alt"));
    child.PMXDesignBoard1DrawItemAdditionalStringFieldVorgaben(&text, field, list);
    // One entry for the single variable made above, plus 27 others, the first of which is empty. A
    // change to the number of those others has to be followed here.
    ASSERT_EQ(list.Count(), 1 + 27);
    EXPECT_EQ(list[0], QStringLiteral("Firma"));
    EXPECT_EQ(list[1], QString());

}

// The data field set in the property window: the item shows the document's
// value, by the event within the board's edit and as the board draws.
TEST_F(MdiChildTest, ADataFieldSetOnTheBoardShowsItsValue) {
    TVsk6DesignerVariable *variable = context.Root().VariablenListe()->NeueVariable();
    variable->SetWert(QStringLiteral("Muster GmbH"));
    const QString id = QString::number(variable->Id());
    TVsk6DesiSeite *page = context.Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("S"));
    auto owned = std::make_unique<TPmxDIText>();
    // The plain pointer is taken before the move below, which leaves the unique_ptr empty.
    TPmxDIText *text = owned.get();
    page->AddDrawItemX(std::move(owned), QStringLiteral("T"));
    TFormJXMdiChildVorlage child(context);
    TPMXDesignBoard board;
    child.BindDesignBoard(board);
    board.Model().SetPmxContainer(page);

    // First way: the handler is called directly. The old text is set beforehand so that the check
    // fails if the handler does nothing.
    text->SetText(QStringLiteral("alt"));
    text->SetDatenfeld1(id);
    child.PMXDesignBoard1DrawItemDataField1Changed(board.Model(), text);
    EXPECT_EQ(text->text(), QStringLiteral("Muster GmbH"));

    // Second way: text and data field are both reset, so the value can come only from the edit
    // through the board. The item is put in the drag frame list first, as the edit names a field
    // but no item.
    text->SetText(QStringLiteral("alt"));
    text->SetDatenfeld1(QString());
    board.Model().SetDragFrameDrawItemList({text});
    board.Model().SetStringField(TPmxDrawItem::LanguageText(jxLng_cPmxDiDatafield1), id);
    EXPECT_EQ(text->text(), QStringLiteral("Muster GmbH"));
    board.Model().SetPmxContainer(nullptr);
}

// A form with a small size hint.
class Sized : public TFormJXMdiChildVorlage {
public:
    Sized(TVsk6AppContext &aContext, std::optional<QSize> aOwn) : TFormJXMdiChildVorlage(aContext) {
        (new QVBoxLayout(this))->addWidget(new QPushButton(QStringLiteral("OK"), this));
        // Without a size of its own the form is left unresized, which is the case where the size
        // hint has to decide.
        if (aOwn) resize(*aOwn);
    }
};

TEST_F(MdiChildTest, SubWindowTakesTheFormsOwnSizeElseItsHintInsideTheArea) {
    TestMainWindow main;
    context.SetMainWindow(&main);
    main.Area.resize(900, 650);
    main.Area.show();
    // Sub windows are children of the viewport, so their geometry can be compared with this
    // rectangle directly.
    const QRect area = main.Area.viewport()->rect();
    // Own size, or none (the hint); a size larger than the area gives the area.
    const std::optional<QSize> sizes[] = {QSize(620, 505), std::nullopt, QSize(1250, 720)};
    for (const std::optional<QSize> &own : sizes) {
        auto *form = new Sized(context, own);
        QMdiSubWindow *sub = form->ShowInMdiArea(main.Area);
        EXPECT_TRUE(area.contains(sub->geometry()));
        // An own size is checked on the form, without the frame around it; the hint and the cut to
        // the area are checked on the sub window. 620x505 fits into the area, 1250x720 exceeds it
        // both ways.
        if (!own)
            EXPECT_EQ(sub->size(), sub->sizeHint());
        else if (own->width() <= area.width())
            EXPECT_EQ(form->size(), *own);
        else
            EXPECT_EQ(sub->size(), area.size());
        sub->close();
        // No event loop runs in the test, so deferred deletions have to be sent explicitly before
        // the next form is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The main window is a local and dies before the fixture's context, which must not keep
    // pointing at it.
    context.SetMainWindow(nullptr);
}

// A window that refuses to close while asked to.
class Closable : public TFormJXMdiChildVorlage {
public:
    using TFormJXMdiChildVorlage::TFormJXMdiChildVorlage;
    bool Refuse = false;

protected:
    // A close event arrives accepted, so leaving it untouched agrees to the close.
    void closeEvent(QCloseEvent *aEvent) override {
        if (Refuse) aEvent->ignore();
    }
};

// A closed window has left the area when it is announced, with the action
// that closed it: nothing is announced once control returns to the event
// loop and frees it. A window that refuses to close announces nothing; one
// freed without closing is announced once, when it is gone.
TEST_F(MdiChildTest, AClosedWindowIsAnnouncedWithTheActionThatClosedIt) {
    TestMainWindow main;
    context.SetMainWindow(&main);
    main.Area.resize(900, 650);
    main.Area.show();
    const auto open = [&] {
        auto *form = new Closable(context);
        form->ShowInMdiArea(main.Area);
        return form;
    };
    // Frees what was deferred first, then handles the events still queued, including those the
    // freeing posted.
    const auto drain = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    Closable *first = open();
    Closable *second = open();
    QMdiSubWindow *closing = first->SubWindow();
    // Lets the announcements of the two openings pass, so that they are not counted below.
    drain();
    int deliveries = context.Changes().Deliveries();
    QList<QMdiSubWindow *> listed;
    QObject::connect(&context.Changes(), &TVsk6Changes::Settled, &main.Area,
                     [&](TVsk6ChangeKinds aKinds) {
                         // Copies the list at the moment of the announcement; reading it after the
                         // close would not show whether the window had already left by then.
                         if (aKinds.testFlag(TVsk6Change::Windows)) listed = main.Area.subWindowList();
                     });
    // A close box, a key or a menu entry: handler work that closes the window.
    jxGuarded(lcApp(), nullptr, [&] { EXPECT_TRUE(closing->close()); });
    EXPECT_EQ(context.Changes().Deliveries(), deliveries + 1);
    EXPECT_EQ(listed, QList<QMdiSubWindow *>({second->SubWindow()}));
    drain();
    EXPECT_EQ(context.Changes().Deliveries(), deliveries + 1) << "nothing more when it is freed";

    // The count is read again as a new baseline, against which the refused close must add nothing.
    second->Refuse = true;
    deliveries = context.Changes().Deliveries();
    jxGuarded(lcApp(), nullptr, [&] { EXPECT_FALSE(second->SubWindow()->close()); });
    drain();
    EXPECT_EQ(context.Changes().Deliveries(), deliveries);

    // Deleting sends no close event, so Refuse has no say. The count stays the same right after it
    // and rises by one once the events have run.
    delete second->SubWindow();
    EXPECT_EQ(context.Changes().Deliveries(), deliveries);
    drain();
    EXPECT_EQ(context.Changes().Deliveries(), deliveries + 1);
    EXPECT_TRUE(main.Area.subWindowList().isEmpty());
    context.SetMainWindow(nullptr);
}

TEST(BusyScope, RestoresWindowAndCursorAlsoOnError) {
    QWidget window;
    try {
        TVsk6BusyScope busy(&window);
        EXPECT_FALSE(window.isEnabled());
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Unwinding destroys the busy scope before the handler is entered, so window and cursor
        // are already restored when they are checked below.
        throw Exception(QStringLiteral("x"));
    } catch (const Exception &) {
    }
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
