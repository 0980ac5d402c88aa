#pragma once
// Counted recordings and the cache that bounds how many of them are live.
//
// A managed metafile is new (nothing live, no saved bytes), live (in the list
// of live metafiles) or swapped out (its recording saved into bytes). New and
// swapped-out ones become live on their next use; a live one is swapped out
// only when another becomes live while the list is full. The list keeps the
// order of activation, not of use.

#include "foundation/canvas.h"
#include "foundation/metafile.h"
#include "foundation/object.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// A recording that counts how many exist.
class TjxCountableMetafile : public TMetafile {
public:
    TjxCountableMetafile();
    ~TjxCountableMetafile();
    TjxCountableMetafile(const TjxCountableMetafile &) = delete;
    TjxCountableMetafile &operator=(const TjxCountableMetafile &) = delete;

    static qint64 LifetimeCreatedCount();
    static qint64 ActiveCreatedCount();
};

class TjxManagedMetaFile;
class TReferenceFont;

// A canvas recording into a managed metafile, in the metafile's pixel frame;
// counts how many exist. What it draws replaces the metafile's drawing when the
// canvas is freed; the metafile keeps its size.
class TjxCountableMetafileCanvas {
public:
    TjxCountableMetafileCanvas(TjxManagedMetaFile &aMetafile, int aReferenceDpi);
    ~TjxCountableMetafileCanvas();
    TjxCountableMetafileCanvas(const TjxCountableMetafileCanvas &) = delete;
    TjxCountableMetafileCanvas &operator=(const TjxCountableMetafileCanvas &) = delete;

    TBrush Brush;
    TFont Font;
    // Text direction in tenths of a degree, counter-clockwise about the text's origin.
    int FontOrientation = 0;

    // Logical pixels per inch of the reference device.
    int DpiX() const { return fDpi; }
    int DpiY() const { return fDpi; }
    // The brush alone over the rectangle without its right and bottom edge,
    // with the canvas's brush rules (QtBrushOf).
    void FillRect(const TRect &rect);
    // A text laid out beforehand in the canvas's font (TReferenceFont::Layout
    // at (x, y), `width` being its advance), with its cell's top-left corner at
    // (x, y), in the font's colour, with the font's underline and strike-out;
    // a solid brush fills the cell first.
    void TextOutLaidOut(int x, int y, int width, const QList<quint32> &glyphs, const QList<QPointF> &positions);
    // The characters one by one, character k (from 0) with its cell's left
    // edge at x + positions[k], the cells' top at y.
    void TextOutAt(const QList<int> &positions, int x, int y, const QString &text);

    static qint64 LifetimeCreatedCount();
    static qint64 ActiveCreatedCount();

private:
    QTransform Direction(int x, int y) const;
    void LaidOut(const TReferenceFont &font, int x, int y, int width, const QList<quint32> &glyphs,
                 const QList<QPointF> &positions);
    void Record(const TReferenceFont &font, const QList<quint32> &glyphs, const QList<QPointF> &positions,
                const QTransform &direction);
    void Decorate(const TReferenceFont &font, int left, int right, int y, const QTransform &direction);

    TjxManagedMetaFile &fTarget;
    int fDpi;
    TMetafile fRecording;
};

class TjxManagedMetaFile : public TObject {
    JX_CLASS(TjxManagedMetaFile, TObject)
public:
    TjxManagedMetaFile();
    ~TjxManagedMetaFile() override;
    TjxManagedMetaFile(const TjxManagedMetaFile &) = delete;
    TjxManagedMetaFile &operator=(const TjxManagedMetaFile &) = delete;

    // The live recording, made live first when it is not.
    TjxCountableMetafile &Metafile();
    TMetafile &Graphic() { return Metafile(); }
    // Size in pixels, kept while swapped out.
    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    void SetWidth(int aValue);
    void SetHeight(int aValue);
    // Makes the recording live and empties it; its size becomes 0 x 0.
    void Clear();
    // A new canvas recording into this metafile (made live), owned by the caller.
    std::unique_ptr<TjxCountableMetafileCanvas> CreateMetafileCanvas(int aReferenceDevice);
    bool IsLive() const { return fLokalMetaFile.has_value(); }
    // The saved form while swapped out (empty while new or live).
    const QByteArray &BakStream() const { return fBakStream; }

    // The six counters, as the diagnostics show them.
    static QString MetaFileCreateInfo();
    static qint64 LifetimeCreatedCount();
    static qint64 ActiveCreatedCount();
    // Number of live metafiles and the most that may be live (2000).
    static int LiveCount();
    static int MaxLiveCount();
    static void SetMaxLiveCount(int aValue);
    // Back to the start-up state for tests: the created-since-start counters
    // become 0 and the limit 2000; objects that exist stay counted as active.
    static void ResetCache();

private:
    friend class TjxCountableMetafileCanvas;
    void Activate();
    void Deactivate();
    static void DeactivateOldestMetafiles();
    void Unlink();

    std::optional<TjxCountableMetafile> fLokalMetaFile;
    QByteArray fBakStream;
    int fHeight = 0;
    int fWidth = 0;
    // Neighbours in the list of live metafiles.
    TjxManagedMetaFile *fPrevLive = nullptr;
    TjxManagedMetaFile *fNextLive = nullptr;
};
