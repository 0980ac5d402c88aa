// The board widget, offscreen: the cache's grid and mask, a page at two
// zooms, the screen copy with pan offset, frames and focus frame, and the
// scroll bars kept in step with the model.

#include "boardtestutil.h"

#include "board/widgets/designboard.h"

#include "Pmx/position.h"
#include "foundation/notifier.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

namespace {
const QColor kSilver(0xC0, 0xC0, 0xC0);

class DesignBoardTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        widget = std::make_unique<TPMXDesignBoard>();
        widget->resize(600, 400);
        widget->show(); // delivers the size to the model
        m = &widget->Model();
        m->SetScreenSize(QSize(4000, 3000));
    }
    void TearDown() override {
        widget.reset();
        BoardTest::TearDown();
    }

    // The screen copy as the widget paints it.
    QImage Screen() {
        QImage image(widget->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        widget->PaintTo(painter);
        return image;
    }

    // A solid grid line crosses x on the given row (dashed ones have a gap there).
    bool GridLineAt(int x, int y) const { return m->CacheBmp().pixelColor(x, y) == kSilver; }

    std::unique_ptr<TPMXDesignBoard> widget;
    TPmxDesignBoardModel *m = nullptr;
};
} // namespace

TEST_F(DesignBoardTest, CacheCarriesTheWidgetsResolution) {
    EXPECT_EQ(m->DpiX(), widget->logicalDpiX());
    EXPECT_EQ(m->CacheBmp().logicalDpiX(), widget->logicalDpiX());
    EXPECT_EQ(m->BoardWidth(), 600);
    EXPECT_EQ(m->BoardHeight(), 400);
    EXPECT_EQ(m->RefreshCacheBmpUpdateCount(), 0);
}

TEST_F(DesignBoardTest, GridStopsAt200Cm) {
    m->SetDpi(254, 254); // 100 px per cm at scale 1
    m->SetScale(0.1);    // 10 px per cm
    m->SetDrawDrawWidth(300);
    m->SetDrawDrawHeight(5);
    m->SetShowBorder(false);
    m->SetClipRegion(false);
    m->RefreshCacheBmp(true);
    // Row 47 lies between horizontal lines and in a gap of the dashed ones:
    // whole centimetres up to 199 cm, nothing from 200 cm on.
    const int row = 47;
    EXPECT_TRUE(GridLineAt(10, row));
    EXPECT_TRUE(GridLineAt(1990, row));
    bool beyond = false;
    for (int x = 1991; x < m->CacheBmp().width(); ++x) beyond |= GridLineAt(x, row);
    EXPECT_FALSE(beyond);
    // The dashed half centimetre at 199.5 cm is the last line.
    bool half = false;
    for (int y = 0; y < 40; ++y) half |= GridLineAt(1995, y);
    EXPECT_TRUE(half);
}

TEST_F(DesignBoardTest, MaskOutsideThePageOnlyWithoutOverhang) {
    m->SetDpi(254, 254);
    m->SetShowRuler(false);
    m->SetShowBorder(false);
    m->SetDrawDrawWidth(4);
    m->SetDrawDrawHeight(3);
    TPmxDIRectangle *r = Add(*m->PmxContainer(), QStringLiteral("R"), 3, 1, 3, 1); // reaches 2 cm beyond the page
    r->SetColor(clBlack);
    m->RefreshCacheBmp(true);
    EXPECT_EQ(m->CacheBmp().width(), 420);
    EXPECT_EQ(m->CacheBmp().pixelColor(350, 150), QColor(Qt::black));
    EXPECT_EQ(m->CacheBmp().pixelColor(410, 150), QColor(Qt::white)); // masked

    m->PmxContainer()->SetSchnittmarkenueberhangWert(0.3);
    m->RefreshCacheBmp(true);
    EXPECT_EQ(m->CacheBmp().pixelColor(410, 150), QColor(Qt::black));

    m->PmxContainer()->SetSchnittmarkenueberhangWert(0);
    m->SetClipRegion(false);
    m->RefreshCacheBmp(true);
    EXPECT_EQ(m->CacheBmp().pixelColor(410, 150), QColor(Qt::black));
}

TEST_F(DesignBoardTest, PageAtTwoZoomsKeepsItsLayout) {
    m->SetDpi(254, 254);
    m->SetShowRuler(false);
    m->SetDrawDrawWidth(10);
    m->SetDrawDrawHeight(8);
    Add(*m->PmxContainer(), QStringLiteral("A"), 1, 1, 2, 1)->SetColor(clBlack);
    Add(*m->PmxContainer(), QStringLiteral("B"), 5, 4, 3, 2)->SetColor(0x0000FF);
    TPmxDIText *t = Add<TPmxDIText>(*m->PmxContainer(), QStringLiteral("T"), 1, 6, 4, 1);
    t->Settext(QStringLiteral("Gleitsicht"));

    m->SetScale(0.5);
    const QImage small = m->CacheBmp().copy();
    m->SetScale(1.0);
    const QImage large = m->CacheBmp().copy();
    ASSERT_EQ(large.width(), 2 * small.width());
    // Every shape pixel of the small view lies where the large view has it.
    int compared = 0;
    for (int y = 0; y < 300; y += 5) // above the text
        for (int x = 0; x < small.width(); x += 5) {
            const QColor c = small.pixelColor(x, y);
            if (c != QColor(Qt::black) && c != QColor(Qt::red)) continue;
            EXPECT_EQ(large.pixelColor(2 * x, 2 * y), c) << x << "," << y;
            ++compared;
        }
    EXPECT_GT(compared, 100);
    // The text stands at the same place relative to the page.
    auto inkRows = [](const QImage &img, int fromY, int toY) {
        int first = -1;
        for (int y = fromY; y < toY && first < 0; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) {
                    first = y;
                    break;
                }
        return first;
    };
    const int smallTop = inkRows(small, 300, 350);
    const int largeTop = inkRows(large, 600, 700);
    ASSERT_GE(smallTop, 0);
    EXPECT_NEAR(largeTop, 2 * smallTop, 3);
}

TEST_F(DesignBoardTest, ScreenCopyWithPanOffsetAndFrames) {
    m->SetDpi(254, 254);
    m->SetShowRuler(false);
    m->SetShowBorder(false);
    m->SetScale(0.5); // 50 px per cm
    m->SetDrawDrawWidth(10);
    m->SetDrawDrawHeight(6);
    m->Resize(600, 400);
    TPmxDIRectangle *r = Add(*m->PmxContainer(), QStringLiteral("R"), 1, 1, 2, 2);
    r->SetColor(clBlack);
    m->RefreshCacheBmp();

    QImage screen = Screen();
    EXPECT_EQ(screen.pixelColor(100, 100), QColor(Qt::black));
    // Beyond the cache (510 x 310 px) the board's own background shows.
    EXPECT_EQ(screen.pixelColor(550, 350), widget->palette().window().color());

    m->SetCachebmpOffset(20, -10);
    screen = Screen();
    EXPECT_EQ(screen.pixelColor(100 + 20, 100 - 10), QColor(Qt::black));
    EXPECT_EQ(screen.pixelColor(5, 200), widget->palette().window().color()); // the strip the pan uncovered

    // A selected item's frame: every other pixel black on a white line, seen
    // on the black fill too; the size handle has a white rim.
    m->SetCachebmpOffset(0, 0);
    m->SelectDrawItem(QStringLiteral("R"), true, true, true);
    screen = Screen();
    int white = 0, black = 0;
    for (int x = 52; x < 72; ++x) {
        white += screen.pixelColor(x, 50) == QColor(Qt::white);
        black += screen.pixelColor(x, 50) == QColor(Qt::black);
    }
    EXPECT_EQ(white, 10);
    EXPECT_EQ(black, 10);
    EXPECT_EQ(screen.pixelColor(142, 145), QColor(Qt::white));
    EXPECT_EQ(screen.pixelColor(145, 145), QColor(Qt::black));
    EXPECT_EQ(screen.pixelColor(100, 100), QColor(Qt::black));
    m->UnSelectAllDrawItems();
    EXPECT_EQ(Screen().pixelColor(142, 145), QColor(Qt::black));
}

namespace {
// The warnings of the board's logging category while it lives.
class BoardWarnings {
public:
    BoardWarnings() : fPrevious(qInstallMessageHandler(Collect)) { gActive = this; }
    ~BoardWarnings() {
        qInstallMessageHandler(fPrevious);
        gActive = nullptr;
    }
    QStringList Messages;

private:
    static void Collect(QtMsgType aType, const QMessageLogContext &aContext, const QString &aMessage) {
        if (aType == QtWarningMsg && qstrcmp(aContext.category, "vsk.board") == 0) gActive->Messages.append(aMessage);
    }
    static inline BoardWarnings *gActive = nullptr;
    QtMessageHandler fPrevious;
};
} // namespace

TEST_F(DesignBoardTest, FailingPaintIsLoggedOnceAndNeverShown) {
    TjxRecordingNotifier notes;
    TjxNotifierScope scope(notes);
    TPmxDIRectangle *r = Add(*m->PmxContainer(), QStringLiteral("R"), 1, 1, 2, 2);
    m->SelectDrawItem(QStringLiteral("R"), true, true, true);
    // A width computed below 0 cannot be read: the selection's frame cannot be drawn.
    r->Width().CreateAddSourceValueItem(-1.0);

    BoardWarnings warnings;
    widget->grab();
    widget->grab();
    ASSERT_EQ(warnings.Messages.size(), 1);
    EXPECT_TRUE(warnings.Messages[0].startsWith(QStringLiteral("TPMXDesignBoard.Paint: ")));
    EXPECT_TRUE(warnings.Messages[0].contains(QStringLiteral("negativer Wert \"-1\" für Seite \"Breite\"")))
        << warnings.Messages[0].toStdString();
    EXPECT_TRUE(notes.Messages().isEmpty());

    // Mended, the board paints again without a word.
    r->Width().ClearCalcValues();
    widget->grab();
    EXPECT_EQ(warnings.Messages.size(), 1);
}

TEST_F(DesignBoardTest, ScrollbarsFollowTheModel) {
    m->SetDpi(254, 254);
    m->SetDrawDrawWidth(50);
    m->SetDrawDrawHeight(3);
    m->Resize(600, 400);
    EXPECT_FALSE(widget->ScrollbarHor()->isHidden());
    EXPECT_TRUE(widget->ScrollbarVer()->isHidden());
    EXPECT_EQ(widget->ScrollbarHor()->geometry(), m->ScrollbarHor().Geometry);
    // The user's move reaches the model; the model's own position does not scroll again.
    widget->ScrollbarHor()->setValue(40);
    EXPECT_DOUBLE_EQ(m->DrawOffsetX(), 40 * (m->PixelToCmX(5000 - 600) + 1) / 100);
    m->ZoomToPosition(10, 0, 5, 2);
    EXPECT_EQ(widget->ScrollbarHor()->value(), m->ScrollbarHor().Position);
    EXPECT_DOUBLE_EQ(m->DrawOffsetX(), 10.0);
}

TEST_F(DesignBoardTest, PageSizeOnTheShownBoardShowsItsBar) {
    m->SetDrawDrawWidth(10);
    m->SetDrawDrawHeight(5);
    ASSERT_TRUE(widget->ScrollbarVer()->isHidden());
    m->SetDrawDrawHeight(60); // taller than the board at any resolution
    EXPECT_FALSE(widget->ScrollbarVer()->isHidden());
    EXPECT_EQ(widget->ScrollbarVer()->geometry(), m->ScrollbarVer().Geometry);
}

TEST_F(DesignBoardTest, TallerContainerOnTheShownBoardIsScrolledToItsBottom) {
    TPmxContainer kurz, lang;
    kurz.SetDrawDrawWidth(10);
    kurz.SetDrawDrawHeight(5);
    lang.SetDrawDrawWidth(10);
    lang.SetDrawDrawHeight(60); // taller than the board at any resolution
    m->SetPmxContainer(&kurz);
    m->RefreshCacheBmp();
    ASSERT_TRUE(widget->ScrollbarVer()->isHidden());
    m->SetPmxContainer(&lang);
    m->RefreshCacheBmp();
    EXPECT_FALSE(widget->ScrollbarVer()->isHidden());
    EXPECT_EQ(widget->ScrollbarVer()->geometry(), m->ScrollbarVer().Geometry);
    EXPECT_GE(m->CacheBmp().height(), std::min(m->CmToPixelY(60), 3000));
    // The bar's end shows the page's bottom.
    widget->ScrollbarVer()->setValue(widget->ScrollbarVer()->maximum());
    const int bottom = m->CmToPixelY(60 - m->DrawOffsetY());
    EXPECT_LE(bottom, widget->height());
    // Back on the short page the bar goes and the view starts at the top.
    m->SetPmxContainer(&kurz);
    EXPECT_TRUE(widget->ScrollbarVer()->isHidden());
    EXPECT_DOUBLE_EQ(m->DrawOffsetY(), 0.0);
    m->SetPmxContainer(nullptr);
}

TEST_F(DesignBoardTest, CornerBetweenTheBarsIsPaintedAfterAResize) {
    m->SetDrawDrawWidth(60);
    m->SetDrawDrawHeight(60);
    widget->resize(500, 300);
    ASSERT_FALSE(widget->ScrollbarHor()->isHidden());
    ASSERT_FALSE(widget->ScrollbarVer()->isHidden());
    const int e = m->ScrollbarExtent();
    const QImage screen = Screen();
    for (QPoint p : {QPoint(501 - e, 301 - e), QPoint(499, 299), QPoint(500 - e / 2, 300 - e / 2)})
        EXPECT_EQ(screen.pixelColor(p), widget->palette().window().color()) << p.x() << "," << p.y();
}

TEST_F(DesignBoardTest, FocusAttachesThePropertyWindow) {
    TRecordingPropertiesLink window;
    m->SetPmxProperties(&window);
    widget->show();
    widget->activateWindow();
    widget->ForceFocus();
    QApplication::processEvents();
    if (!widget->hasFocus()) GTEST_SKIP() << "the platform gives no focus";
    EXPECT_EQ(window.Board, m);
    const QImage screen = Screen();
    EXPECT_EQ(screen.pixelColor(0, 0), QColor(Qt::black));
}
