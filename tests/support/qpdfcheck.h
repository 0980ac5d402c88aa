#pragma once
// PDFs read with qpdf, as its check reads them: for tests of what the PDF
// worker writes.

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// What qpdf says of the PDF reading it whole as "qpdf --check" does (every
// object written anew with every stream decoded, each page's content
// parsed): its warnings and errors, a line each; empty when it reads it cleanly.
QStringList QpdfCheck(const QByteArray &aPdf);
// The size of each image the pages draw, through their forms too, as a
// reader resolves them (one per page and name).
QList<QSize> PageImageSizes(const QByteArray &aPdf);
// The catalog's /Version (without its slash); empty when it has none.
QString CatalogVersion(const QByteArray &aPdf);
