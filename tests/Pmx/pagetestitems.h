#pragma once
// Fixtures for the tests of container lists, anchors, connections, page
// drawing and object groups.

#include "pmxtestitems.h"

#include "Pmx/containerlist.h"
#include "Pmx/diaction.h"
#include "Pmx/diobjektgruppe.h"
#include "foundation/notifier.h"
#include "pdftestutil.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QTemporaryDir>

#include <poppler-qt6.h>

#include <functional>
#include <memory>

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

// A PDF file's first page as an image at the resolution; null when it cannot be read.
inline QImage RasterizePdf(const QString &file, int dpi, bool smooth) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
    if (!document) return QImage();
    document->setRenderHint(Poppler::Document::Antialiasing, smooth);
    document->setRenderHint(Poppler::Document::TextAntialiasing, smooth);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    return page ? page->renderToImage(dpi, dpi) : QImage();
}

// A drawing put into PDF as PDF output and printing write it (a PDF writer
// into memory, finished by the PDF worker; each at its own resolution, pages
// of the size without margins), read back as images at `dpi`.
struct PdfImages {
    QImage fromWriter;
    QImage fromPrinter;
};
inline PdfImages PaintIntoPdfs(const QPageSize &size, int writerResolution, int printerResolution, int dpi,
                               bool smooth, const std::function<void(TCanvas &)> &paint) {
    QTemporaryDir dir;
    const auto written = [&](const QString &aName, int aResolution) {
        const QString file = dir.filePath(aName);
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(OutputPdf(
                [&](QPainter &aPainter) {
                    TCanvas canvas(aPainter);
                    paint(canvas);
                },
                nullptr, size, aResolution));
        return file;
    };
    return {RasterizePdf(written(QStringLiteral("writer.pdf"), writerResolution), dpi, smooth),
            RasterizePdf(written(QStringLiteral("printer.pdf"), printerResolution), dpi, smooth)};
}

// A drawing on a white screen pixmap, at the zoom that gives 96 pixels per inch.
inline QImage PaintOnScreen(QSize size, const std::function<void(TCanvas &, double)> &paint) {
    QPixmap screen(size);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        TCanvas canvas(painter);
        paint(canvas, 96.0 / canvas.DpiX());
    }
    return screen.toImage();
}
