#pragma once
// The example catalogue and price-list document, made through the program's
// own SF6 writer and document save.

#include <QString>

class Tvsk6Dataobject;

namespace VskExamples {

inline constexpr char kCatalogueFile[] = "katalog.zip";
inline constexpr char kDocumentFile[] = "muster.jxg";
// The size of the document's pages, in cm: A4.
inline constexpr double kPageWidth = 21.0;
inline constexpr double kPageHeight = 29.7;

// The small catalogue: one address, lens "ABC" with diameter 65 in the sph
// groups 00 and 03, the coatings "X" and "Y" and the code substitution
// OLD -> ABC.
void FillCatalogue(Tvsk6Dataobject &aRoot);

// Writes katalog.zip and muster.jxg into the folder (which must exist), each
// whole or not at all: a failed write leaves the file there as it was. The
// document holds the catalogue imported from katalog.zip, two pages of
// kPageWidth x kPageHeight (the template's size, which the page without
// template takes too), a page template and an object group; one price item
// carries the control code "K1". The first page's title has the document's
// colour, the second page shows its picture and its variable; print version
// 1 has cut marks. Raises on a failure.
void WriteExamples(const QString &aFolder);

} // namespace VskExamples
