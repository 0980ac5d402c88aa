// What a board draws, worked out when a change names subjects: the walk over
// a page of 2,000 items (texts and rectangles naming colors, texts showing
// variables, pictures, object groups) with its template and the groups they
// show, against drawing that page once, which is what the walk may spare a
// board. Target: the walk at most 1/20 of the drawing.

#include "designer/baseobject.h"
#include "designer/colors.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/subjects.h"
#include "Pmx/diobjektgruppe.h"
#include "Pmx/pictureitems.h"
#include "Pmx/pmxregister.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"
#include "foundation/canvas.h"
#include "foundation/fontsubstitutes.h"

#include "benchutil.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>

namespace {

constexpr int kItems = 2000;

// Adds a new T to the container, which takes ownership, and returns a plain pointer for further
// settings, good while the container keeps the item. Items fill a grid of ten columns: index 1234
// lands in column 4 and row 123, at left 7.6 and top 17.22.
template <class T> T *Place(TPmxContainer &aContainer, const QString &aName, int aIndex) {
    auto item = std::make_unique<T>();
    // Taken before the move, which leaves item empty.
    T *p = item.get();
    aContainer.AddDrawItemX(std::move(item), aName);
    p->Left().SetSimpleValue((aIndex % 10) * 1.9);
    p->Top().SetSimpleValue((aIndex / 10) * 0.14);
    p->Width().SetSimpleValue(1.8);
    p->Height().SetSimpleValue(0.13);
    return p;
}

// Built from the inside out: the group comes before the template and the page because both refer
// to it by its ContainerId. The page belongs to root, so the pointer is good for as long as the
// document lives.
struct TDocument {
    TVsk6DesignerBaseObject root;
    TVsk6DesiSeite *page = nullptr;

    TDocument() {
        const QString colors[] = {QStringLiteral("Firmenblau"), QStringLiteral("Rot"), QStringLiteral("Grau")};
        for (const QString &color : colors) root.Farbenliste()->FarbeEinfuegen(color);
        TVsk6DesiObjektGruppe *group = root.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Kopf"));
        Place<TPmxDIText>(*group, QStringLiteral("Firma"), 0)->Settext(QStringLiteral("Musterglas"));
        TVsk6DesiSeitenVorlage *pageTemplate =
            root.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Standard"));
        // Makes the walk reach the group through the template as well as through the page's own
        // group items.
        Place<TPmxDIObjektGruppe>(*pageTemplate, QStringLiteral("Kopf"), 0)->SetObjektgruppeId(group->ContainerId());
        page = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
        page->SetSeitenVorlage(pageTemplate);
        // The remainders give 800 coloured texts, 400 variable texts, 400 rectangles, 200 pictures
        // and 200 group items.
        for (int i = 0; i < kItems; ++i) switch (i % 5) {
            case 0:
            case 1: {
                auto *text = Place<TPmxDIText>(*page, QStringLiteral("Text"), i);
                text->Settext(QStringLiteral("Einstärken 1.5 %1,00").arg(i));
                text->SetTextHight(0.12);
                text->SetColorname(colors[i % 3]);
                break;
            }
            // Seven different variables, "0" to "6", are spread over the 400 texts.
            case 2: Place<TPmxDIText>(*page, QStringLiteral("Stand"), i)->SetDatenfeld1(QString::number(i % 7)); break;
            case 3: Place<TPmxDIRectangle>(*page, QStringLiteral("Kasten"), i)->SetBorderColorName(colors[i % 3]); break;
            default:
                // Of the indexes ending in 4 or 9, those ending in 4 become pictures with list ids
                // 1 to 3; index 14 gets id 3.
                if (i % 10 == 4)
                    Place<TPmxDIPng>(*page, QStringLiteral("Bild"), i)->SetPictureListId(1 + i % 3);
                else
                    Place<TPmxDIObjektGruppe>(*page, QStringLiteral("Kopf"), i)->SetObjektgruppeId(group->ContainerId());
            }
    }
};

// Made on first use, which comes after main has registered the item classes, and shared by
// repeated calls of the benchmark.
TDocument &Document() {
    static TDocument document;
    return document;
}

using benchutil::Seconds;

// Figure and baseline timed alternately, so that a busy machine slows both alike.
void BM_DrawnSubjects(benchmark::State &state) {
    TVsk6DesiSeite &page = *Document().page;
    QImage image(1600, 2300, QImage::Format_RGB32);
    double walk = 0, draw = 0;
    for (auto _ : state) {
        walk += Seconds([&] {
            const TVsk6Subjects drawn = DrawnSubjects(page);
            benchmark::DoNotOptimize(&drawn);
        });
        draw += Seconds([&] {
            // Clearing the image and setting up the painter count as drawing.
            image.fill(Qt::white);
            QPainter painter(&image);
            TCanvas canvas(painter);
            page.Draw(0, 0, canvas, 1.0, PmxDtAll, false);
        });
    }
    // Checked once after the loop, outside both times. The page names "Rot" and shows picture 3;
    // the query spells the color in lower case.
    if (!DrawnSubjects(page).Intersects(TVsk6Subjects().Color(QStringLiteral("rot")).Picture(3)))
        state.SkipWithError("the walk missed what the page shows");
    const double n = double(state.iterations());
    state.counters["walk_ms"] = walk / n * 1000;
    state.counters["draw_ms"] = draw / n * 1000;
    // Rates are the inverse of the mean times: a walk of 0.5 ms and a drawing of 20 ms record 2000
    // and 50 pages/s, a ratio of 40.
    benchutil::Record("walk", n / walk);
    benchutil::Record("draw", n / draw);
}

BENCHMARK(BM_DrawnSubjects)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    // Comes before the benchmarks, since the document and its drawing use fonts.
    InstallFontSubstitutes();
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    benchutil::Run(&argc, argv);
    std::printf("\nA page of %d items with its template and object groups\n", kItems);
    // The walk at most 1/20 of the drawing's time means at least 20 times its rate.
    benchutil::Compare("what a board draws", "walk", "draw", "pages/s", 20);
    return benchutil::ExitStatus();
}
