#pragma once
// Fixtures for the tests of container lists, anchors, connections, page
// drawing and object groups.

#include "pmxtestitems.h"

#include "Pmx/containerlist.h"
#include "Pmx/diaction.h"
#include "Pmx/diobjektgruppe.h"
#include "foundation/notifier.h"

#include <QImage>
#include <QPainter>

// A kind that fills its rectangle with its colour and records how it was drawn.
class TPmxTestBox : public TPmxDrawItem {
    JX_CLASS(TPmxTestBox, TPmxDrawItem)
public:
    struct Call {
        double offsetX, offsetY, scale;
        TPmxDrawType type;
        TSchnittmarkenueberhangSet sides;
    };
    TColor Color = clBlack;
    bool Fill = true;
    QList<Call> Calls;
    int ColorRenames = 0;
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override {
        TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
        Calls.append({offsetX, OffsetY, scale, PmxDrawType, Schnittmarkenueberhang()});
        if (PmxDrawType == PmxDtAusgeblendet || !Fill) return;
        aCanvas.Brush.Style = TBrushStyle::bsSolid;
        aCanvas.Brush.Color = Color;
        aCanvas.FillRect(DrawRectPx(aCanvas, scale, offsetX, OffsetY));
    }
    void ChangeColorName(const QString &, const QString &) override { ++ColorRenames; }
};

// Texts from Latin-1 literals.
inline QStringList Strs(std::initializer_list<const char *> texts) {
    QStringList list;
    for (const char *text : texts) list << QString::fromUtf8(text);
    return list;
}

// The message of an error raised by RaiseJxError.
inline QString JxMessage(const char *where, const QString &text) {
    const QString crlf = QStringLiteral("\r\n");
    return crlf + crlf + QString::fromUtf8(where) + crlf + crlf + text + crlf + crlf;
}

// The drawing library's container kinds and the test kinds; messages are recorded.
class PageTest : public PmxTest {
protected:
    void SetUp() override {
        PmxTest::SetUp();
        RegisterClasses<TPmxContainerList, TPmxDIObjektGruppe, TPmxDIAction, TPmxTestBox>();
    }

    static TPmxContainer *AddPage(TPmxContainerList &list, const QString &name) {
        auto page = std::make_unique<TPmxContainer>();
        page->SetContainerName(name);
        return list.AddCont(std::move(page), true);
    }

    // The list record written by the list (class name first).
    static QByteArray SaveList(TPmxContainerList &list, const QList<TPmxContainer *> *marked = nullptr) {
        return Bytes([&](TWriter &w) { list.WriteContainerListData(w, marked); });
    }

    // Reads a list record (class name first) into the list.
    static void LoadList(TPmxContainerList &list, QByteArray bytes, bool replace) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TReader reader(buffer, 4096);
        reader.ReadString();
        list.ReadContainerListData(reader, replace);
    }

    TjxRecordingNotifier notifier;
    TjxNotifierScope notifierScope{notifier};
};

// Pixel colours as images give them (0xRRGGBB).
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kGrey = 0x808080;
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kGreen = 0x008000;
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kYellow = 0xFFFF00;
constexpr QRgb kMaroon = 0x800000;
constexpr QRgb kOlive = 0x808000;

// An image of the given size and resolution, filled white, with a painter and canvas.
struct TestImage {
    TestImage(int width, int height, int dpi) : image(width, height, QImage::Format_RGB32) {
        image.fill(Qt::white);
        const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
    }
    QRgb Pixel(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
    QImage image;
};
