#pragma once
// Windows metafile pictures: enhanced metafiles (EMF) and placeable Windows
// metafiles (WMF) recognised by their headers, measured, and played record by
// record onto a QPainter (vector output on printers and in PDF).

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSize>

enum class TMetafileKind { None, Emf, PlaceableWmf };

struct TMetafileHeader {
    TMetafileKind Kind = TMetafileKind::None;
    // The picture's size in pixels at 96 dpi: from the EMF frame (0.01 mm) or
    // from the placeable box (logical units per inch).
    QSize SizePx96;
};

// Recognises an EMF (header record with the " EMF" signature) or a placeable
// WMF (key 0x9AC6CDD7 followed by a standard header). Kind None for anything else.
TMetafileHeader ReadMetafileHeader(const QByteArray &bytes);

// Plays the metafile with its frame (EMF) or box (WMF) stretched onto the
// target rectangle in the painter's current coordinates. Records that cannot be
// played are skipped; damaged lengths end the play. Returns False when the
// bytes are no metafile.
bool PlayMetafile(QPainter &painter, const QByteArray &bytes, const QRectF &target);
