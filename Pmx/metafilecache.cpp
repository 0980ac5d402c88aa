/*
 * Records drawings through a canvas and limits how many of them are held as live metafile objects.
 * A managed metafile is either live and linked into a program-wide list, or packed into bytes;
 * asking for its metafile unpacks it, and first packs the longest active ones when the limit is
 * reached. A canvas collects fills and glyph runs in a recording of its own and hands them to its
 * target when it is destroyed. Counters of created and existing objects supply the text for an
 * out-of-memory error.
 */
#include "Pmx/metafilecache.h"

#include "Pmx/pmxprocs.h"
#include "Pmx/referencefont.h"

#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "foundation/programstate.h"


#include <algorithm>
#include <new>
#include <utility>

namespace {
constexpr int kDefaultMaxLive = 2000;

// Destruction lowers only the active count: three created and one destroyed leave lifetime 3 and
// active 2.
struct TCounter {
    qint64 lifetime = 0;
    qint64 active = 0;
    void Created() {
        ++lifetime;
        ++active;
    }
    void Destroyed() { --active; }
};

// Program-wide state of the cache: the counters, the limit and the list of
// live metafiles in the order in which they became live.
struct TCacheState {
    TCounter canvases;
    TCounter metafiles;
    TCounter managed;
    int maxLive = kDefaultMaxLive;
    // Must equal the length of the list; only Activate and Unlink change the two, and they do it
    // together.
    int liveCount = 0;
    TjxManagedMetaFile *first = nullptr;
    TjxManagedMetaFile *last = nullptr;
};

// Built at the first call, so an object created during the static initialisation of another file
// finds the state ready.
TCacheState &Cache() {
    static TCacheState state;
    return state;
}
} // namespace

// ---------------------------------------------------------------- TjxCountableMetafile

TjxCountableMetafile::TjxCountableMetafile() { Cache().metafiles.Created(); }
TjxCountableMetafile::~TjxCountableMetafile() { Cache().metafiles.Destroyed(); }
// Each activation constructs a new metafile object, so this can far exceed the number of managed
// metafiles.
qint64 TjxCountableMetafile::LifetimeCreatedCount() { return Cache().metafiles.lifetime; }
qint64 TjxCountableMetafile::ActiveCreatedCount() { return Cache().metafiles.active; }

// ---------------------------------------------------------------- TjxCountableMetafileCanvas

TjxCountableMetafileCanvas::TjxCountableMetafileCanvas(TjxManagedMetaFile &aMetafile, int aReferenceDpi)
    : fTarget(aMetafile), fDpi(aReferenceDpi) {
    Cache().canvases.Created();
}

// Destroying the canvas is what commits the drawing, so the target must outlive it. Until then the
// target keeps its former content, which the recording then replaces as a whole.
TjxCountableMetafileCanvas::~TjxCountableMetafileCanvas() {
    Cache().canvases.Destroyed();
    try {
        // The target may have been packed while the canvas was drawing; this call makes it live
        // again.
        TjxCountableMetafile &live = fTarget.Metafile();
        // The assignment below takes over the recording's size too, so the target's size is copied
        // into it first.
        fRecording.SetWidth(live.Width());
        fRecording.SetHeight(live.Height());
        static_cast<TMetafile &>(live) = std::move(fRecording);
        live.Compact();
    } catch (const std::exception &) {
        LogCaughtException(lcPmx(), QStringLiteral("TjxCountableMetafileCanvas.Destroy"));
    }
}

qint64 TjxCountableMetafileCanvas::LifetimeCreatedCount() { return Cache().canvases.lifetime; }
qint64 TjxCountableMetafileCanvas::ActiveCreatedCount() { return Cache().canvases.active; }

void TjxCountableMetafileCanvas::FillRect(const TRect &rect) {
    if (rect.IsEmpty()) return;
    fRecording.AddFill(QRectF(rect.ToQRect()), QtBrushOf(Brush));
}

// FontOrientation counts tenths of a degree anticlockwise, whereas Qt turns clockwise for positive
// angles, hence the minus sign: 900 becomes a turn by -90 and the text runs upwards. The two
// shifts keep the point (x, y) fixed. Full turns give the identity.
QTransform TjxCountableMetafileCanvas::Direction(int x, int y) const {
    QTransform direction;
    if (FontOrientation % 3600 != 0) {
        direction.translate(x, y);
        direction.rotate(-FontOrientation / 10.0);
        direction.translate(-x, -y);
    }
    return direction;
}

void TjxCountableMetafileCanvas::Record(const TReferenceFont &font, const QList<quint32> &glyphs,
                                        const QList<QPointF> &positions, const QTransform &direction) {
    if (glyphs.isEmpty()) return;
    fRecording.AddGlyphs(font.RawFont(), glyphs, positions, ColorToQColor(Font.Color), direction);
}

// Underline and strike-out are recorded as filled rectangles under the same transform as the
// glyphs, so they turn with the text.
void TjxCountableMetafileCanvas::Decorate(const TReferenceFont &font, int left, int right, int y,
                                          const QTransform &direction) {
    if (right <= left) return;
    const QColor color = ColorToQColor(Font.Color);
    if (Font.underline())
        fRecording.AddFill(QRectF(left, y + font.UnderlineTop(), right - left, font.UnderlineHeight()), color,
                           direction);
    if (Font.strikeOut())
        fRecording.AddFill(QRectF(left, y + font.StrikeOutTop(), right - left, font.StrikeOutHeight()), color,
                           direction);
}

void TjxCountableMetafileCanvas::TextOutLaidOut(int x, int y, int width, const QList<quint32> &glyphs,
                                                const QList<QPointF> &positions) {
    LaidOut(TReferenceFont::For(Font), x, y, width, glyphs, positions);
}

void TjxCountableMetafileCanvas::LaidOut(const TReferenceFont &font, int x, int y, int width,
                                         const QList<quint32> &glyphs, const QList<QPointF> &positions) {
    // The background is recorded ahead of the glyphs so that it lies beneath them.
    if (FillsBackground(Brush)) FillRect(TRect(x, y, x + width, y + font.Height()));
    const QTransform direction = Direction(x, y);
    Record(font, glyphs, positions, direction);
    Decorate(font, x, x + width, y, direction);
}

// Places each character at its own offset from x: with x 100 and offsets 0, 12 and 30, the text
// "ab" stands at 100 and 112, and the third offset is unused. Characters without an offset are
// dropped.
void TjxCountableMetafileCanvas::TextOutAt(const QList<int> &positions, int x, int y, const QString &text) {
    const TReferenceFont &font = TReferenceFont::For(Font);
    const QTransform direction = Direction(x, y);
    QList<quint32> glyphs;
    QList<QPointF> glyphPositions;
    const qsizetype n = std::min(positions.size(), text.size());
    for (qsizetype k = 0; k < n; ++k) {
        const int left = x + positions[k];
        const int width = font.Layout(QStringView(text).mid(k, 1), left, y, glyphs, glyphPositions);
        if (FillsBackground(Brush)) FillRect(TRect(left, y, left + width, y + font.Height()));
        Decorate(font, left, left + width, y, direction);
    }
    // The glyphs are collected over the whole loop and recorded once, after the last background,
    // so the background of one character cannot cover part of the one before.
    Record(font, glyphs, glyphPositions, direction);
}

// ---------------------------------------------------------------- TjxManagedMetaFile

TjxManagedMetaFile::TjxManagedMetaFile() { Cache().managed.Created(); }

TjxManagedMetaFile::~TjxManagedMetaFile() {
    Cache().managed.Destroyed();
    // A live object must leave the list, or its neighbours would keep pointers to destroyed
    // memory.
    if (fLokalMetaFile) Unlink();
}

qint64 TjxManagedMetaFile::LifetimeCreatedCount() { return Cache().managed.lifetime; }
qint64 TjxManagedMetaFile::ActiveCreatedCount() { return Cache().managed.active; }
int TjxManagedMetaFile::LiveCount() { return Cache().liveCount; }
int TjxManagedMetaFile::MaxLiveCount() { return Cache().maxLive; }
// Packs nothing by itself; a lower limit takes effect at the next activation.
void TjxManagedMetaFile::SetMaxLiveCount(int aValue) { Cache().maxLive = aValue; }

namespace {
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset(&TjxManagedMetaFile::ResetCache);
} // namespace

// Leaves the active counts and the live list alone, because they describe objects that still
// exist; zeroing them would drive the counts negative at the next destruction.
void TjxManagedMetaFile::ResetCache() {
    TCacheState &c = Cache();
    c.canvases.lifetime = 0;
    c.metafiles.lifetime = 0;
    c.managed.lifetime = 0;
    c.maxLive = kDefaultMaxLive;
}

QString TjxManagedMetaFile::MetaFileCreateInfo() {
    const TCacheState &c = Cache();
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("TjxCountableMetafileCanvas.LifetimeCreatedCount: ") + QString::number(c.canvases.lifetime) +
           crlf + QStringLiteral("TjxCountableMetafileCanvas.ActiveCreatedCount: ") +
           QString::number(c.canvases.active) + crlf + crlf +
           QStringLiteral("TjxCountableMetafile.LifetimeCreatedCount: ") + QString::number(c.metafiles.lifetime) +
           crlf + QStringLiteral("TjxCountableMetafile.ActiveCreatedCount: ") + QString::number(c.metafiles.active) +
           crlf + crlf + QStringLiteral("TjxManagedMetaFile.LifetimeCreatedCount: ") +
           QString::number(c.managed.lifetime) + crlf + QStringLiteral("TjxManagedMetaFile.ActiveCreatedCount: ") +
           QString::number(c.managed.active);
}

// Must be called only while the object is in the list. Without neighbours it sets both ends of the
// list to null, which for an unlinked object would lose all the live ones.
void TjxManagedMetaFile::Unlink() {
    TCacheState &c = Cache();
    (fPrevLive ? fPrevLive->fNextLive : c.first) = fNextLive;
    (fNextLive ? fNextLive->fPrevLive : c.last) = fPrevLive;
    // Activate sets only fPrevLive and relies on fNextLive being null already.
    fPrevLive = fNextLive = nullptr;
    --c.liveCount;
}

// Makes room for one more: with 50 live and a limit of 10, 41 are packed and 9 remain. The order
// is that of activation, not of last use, as reading a live metafile does not move it in the list.
// The loop ends because Deactivate unlinks the first entry each time.
void TjxManagedMetaFile::DeactivateOldestMetafiles() {
    TCacheState &c = Cache();
    if (c.maxLive <= 0)
        RaiseJxError(QStringLiteral("TjxManagedMetaFile.DeactivateOldestMetafiles"),
                     QStringLiteral("Keine Metafiles mehr verfügbar"));
    while (c.liveCount >= c.maxLive && c.first) c.first->Deactivate();
}

void TjxManagedMetaFile::Activate() {
    // Runs before anything is linked, so an error for a limit of 0 or less leaves the list and
    // this object unchanged.
    DeactivateOldestMetafiles();
    TCacheState &c = Cache();
    fPrevLive = c.last;
    (c.last ? c.last->fNextLive : c.first) = this;
    c.last = this;
    ++c.liveCount;
    fLokalMetaFile.emplace();
    if (!fBakStream.isEmpty()) {
        try {
            fLokalMetaFile->LoadFromBytes(std::move(fBakStream));
        } catch (const std::exception &) {
            // The recording stays empty; its size is kept below.
            LogCaughtException(lcPmx(), QStringLiteral("TjxManagedMetaFile.Activate"));
        }
        // Frees the packed form whether or not loading succeeded; the live object is now the only
        // holder of the content.
        fBakStream.clear();
    }
    // The size kept in this object decides, since it may have been changed while the drawing was
    // packed.
    fLokalMetaFile->SetWidth(fWidth);
    fLokalMetaFile->SetHeight(fHeight);
}

void TjxManagedMetaFile::Deactivate() {
    Unlink();
    fBakStream.clear();
    try {
        // If packing fails, the bytes stay empty and the next activation gives an empty drawing of
        // the same size.
        fBakStream = fLokalMetaFile->TakeBytes();
    } catch (const std::exception &) {
        LogCaughtException(lcPmx(), QStringLiteral("TjxManagedMetaFile.Deactivate"));
    }
    fLokalMetaFile.reset();
}

// The reference holds only until this object is packed, which the activation of any other managed
// metafile can cause. Fetch it again instead of keeping it.
TjxCountableMetafile &TjxManagedMetaFile::Metafile() {
    if (!fLokalMetaFile) Activate();
    return *fLokalMetaFile;
}

void TjxManagedMetaFile::SetWidth(int aValue) {
    fWidth = aValue;
    // A packed drawing is not unpacked for this; it takes the new size when it is next activated.
    if (fLokalMetaFile) fLokalMetaFile->SetWidth(aValue);
}

void TjxManagedMetaFile::SetHeight(int aValue) {
    fHeight = aValue;
    if (fLokalMetaFile) fLokalMetaFile->SetHeight(aValue);
}

void TjxManagedMetaFile::Clear() {
    TjxCountableMetafile &live = Metafile();
    live.Clear();
    // Takes over the size that clearing left, otherwise the next activation would bring back the
    // old one.
    fWidth = live.Width();
    fHeight = live.Height();
}

std::unique_ptr<TjxCountableMetafileCanvas> TjxManagedMetaFile::CreateMetafileCanvas(int aReferenceDevice) {
    // Activates the target now, so that an exhausted limit is reported to the caller here and not
    // first when the finished canvas is destroyed.
    Metafile();
    try {
        return std::make_unique<TjxCountableMetafileCanvas>(*this, aReferenceDevice);
    } catch (const std::bad_alloc &) {
        RaiseJxError(QStringLiteral("TjxManagedMetaFile.CreateMetafileCanvas"),
                     QStringLiteral("\r\n\r\n") + MetaFileCreateInfo());
    }
}
