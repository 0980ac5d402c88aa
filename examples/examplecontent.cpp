/*
 * Builds a small lens catalogue and a two-page price list from fixed values and writes both into a
 * folder. The catalogue is filled in memory, saved as an archive and then imported from that file
 * into the document, so the pages draw on what was really written. The document grows from its
 * shared parts outwards: colour, picture and variable first, then the object group, the page
 * template and the pages, because later steps use the ids, names and colours of earlier ones.
 * Small helpers place the items, and a fixed clock keeps the results repeatable.
 */
#include "examples/examplecontent.h"

#include "designer/baseobject.h"
#include "designer/colors.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/picturelist.h"
#include "designer/pricesettings.h"
#include "designer/vskdata.h"
#include "designer/variables.h"
#include "designer/vskitems.h"

#include "Pmx/diobjektgruppe.h"
#include "Pmx/pictureitems.h"
#include "Pmx/picturelist.h"
#include "Pmx/pmxregister.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"
#include "catalogue/exchange/sf6files.h"
#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/glaswirkung.h"
#include "catalogue/model/services.h"
#include "catalogue/pricing/adresse.h"
#include "catalogue/pricing/codesubst.h"
#include "catalogue/pricing/preisgruppen.h"
#include "catalogue/types/valueroutines.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace VskExamples {
namespace {

constexpr int kEk = 1, kVk = 2; // the standard price designations

// Makes two price entries that differ only in their designation. A new lens has no prices yet, so
// the last argument has the entry created, and the result is used without a test. The diameter 65
// must stay the same as in FillCatalogue and Price, so that range, price and item speak of the
// same lens variant.
void AddLensPrice(Tvsk6DataGlas &aGlas, int aSph, double aEk, double aVk) {
    const Tvsk6Durchmesser dm = Tvsk6Durchmesser::Create(QStringLiteral("65"));
    aGlas.GlasPreisListe().GetGlaspreis(aSph, 0, dm, kEk, 0, true)->SetPreis(aEk);
    aGlas.GlasPreisListe().GetGlaspreis(aSph, 0, dm, kVk, 0, true)->SetPreis(aVk);
}

void AddCoating(Tvsk6Dataobject &aRoot, const QString &aCode, const QString &aName, double aEk, double aVk) {
    Tvsk6DataBeschichtung *b = aRoot.Beschichtungsliste().AddBeschichtung();
    b->SetEdvCode(1, aCode);
    b->SetBezeichnung(1, blkLang, aName);
    b->AddToSf6ImportMaterialSet(emSilikat);
    // One key serves both prices. Its material is the one added to the import set above; change
    // the two together.
    const auto prop = TvskxBeschichtungsPreisSf6Prop::create(emSilikat, bstEgal, bemEgal, QString());
    b->BeschichtungsPreisListe().GetBeschichtungspreis(QString(), prop, kEk, true)->SetPreis(aEk);
    b->BeschichtungsPreisListe().GetBeschichtungspreis(QString(), prop, kVk, true)->SetPreis(aVk);
}

template <class T> T *Place(TPmxContainer &aContainer, const QString &aName, double aLeft, double aTop, double aWidth,
                            double aHeight) {
    auto item = std::make_unique<T>();
    // Taken before the move, which leaves item empty. From then on the container owns the object,
    // and the caller only borrows the pointer for further settings.
    T *p = item.get();
    aContainer.AddDrawItemX(std::move(item), aName);
    p->Width().SetSimpleValue(aWidth);
    p->Height().SetSimpleValue(aHeight);
    p->Left().SetSimpleValue(aLeft);
    p->Top().SetSimpleValue(aTop);
    return p;
}

TPmxDIText *Text(TPmxContainer &aContainer, const QString &aName, const QString &aText, double aLeft, double aTop,
                 double aWidth) {
    // The box is 0.6 high for a text height of 0.5, so rows one unit apart do not touch: a row at
    // top 6 ends at 6.6, the next begins at 7.
    auto *t = Place<TPmxDIText>(aContainer, aName, aLeft, aTop, aWidth, 0.6);
    t->SetFontName(QStringLiteral("Arial"));
    t->SetTextHight(0.5);
    t->SetText(aText);
    return t;
}

// A price item of lens ABC at diameter 65 and the sph group, with an optional surcharge.
TPmxDIVSKData *Price(TPmxContainer &aContainer, const QString &aName, const QString &aSph,
                     const QString &aZuschlag, double aLeft, double aTop) {
    // Height and font match those of Text, so a price lines up with a label at the same top. With
    // right alignment the prices share a right edge, for example 8 + 2.5 = 10.5.
    auto *p = Place<TPmxDIVSKData>(aContainer, aName, aLeft, aTop, 2.5, 0.6);
    p->SetFontName(QStringLiteral("Arial"));
    p->SetTextHight(0.5);
    p->SetAlignment(TAlignment::taRightJustify);
    p->SetGlascode(QStringLiteral("ABC"));
    p->SetDMSlash(QStringLiteral("65"));
    // Items name the groups as two-digit texts, the catalogue as numbers: "03" here is the group
    // opened with SetSph(3, true) and priced by AddLensPrice with 3.
    p->SetPreisgruppeSph(aSph);
    p->SetPreisgruppeCyl(QStringLiteral("00"));
    if (!aZuschlag.isEmpty()) p->SetZuschlagCode(1, aZuschlag);
    return p;
}

// The logo: a pair of spectacles in two colours, drawn without fonts or
// smoothing, so that its pixels are the same everywhere; a PNG of a few
// hundred bytes.
QByteArray LogoPng(TColor aColor) {
    const QRgb paper = qRgb(255, 255, 255);
    const QRgb ink = qRgb(ColorRed(aColor), ColorGreen(aColor), ColorBlue(aColor));
    QImage drawn(48, 24, QImage::Format_RGB32);
    drawn.fill(paper);
    {
        // The inner block ends the painter before the image is converted, so all drawing is
        // finished by then.
        QPainter painter(&drawn);
        painter.setPen(QPen(QColor(ink), 3));
        // The left lens spans x 3 to 3 + 17 = 20 and the right one starts at 28, so the bridge
        // from 20 to 28 just joins them. The right lens ends at 45, which leaves 3 on either side
        // of the 48 pixels.
        painter.drawEllipse(QRect(3, 4, 17, 15));
        painter.drawEllipse(QRect(28, 4, 17, 15));
        painter.drawLine(20, 10, 28, 10);
    }
    // Without antialiasing only the two palette colours occur, so the conversion to indexed pixels
    // loses nothing. ThresholdDither takes the nearest entry instead of scattering dots.
    const QImage logo = drawn.convertToFormat(QImage::Format_Indexed8, {paper, ink}, Qt::ThresholdDither);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!logo.save(&buffer, "PNG")) throw Exception(QStringLiteral("Logo nicht geschrieben"));
    return bytes;
}

// The item refers to the group by its id, so the group must exist first. Its size of 17 x 2 equals
// that of the frame inside the group; change both together.
TPmxDIObjektGruppe *GroupItem(TPmxContainer &aContainer, const TPmxContainer &aGruppe, double aLeft, double aTop) {
    auto *item = Place<TPmxDIObjektGruppe>(aContainer, QStringLiteral("Kopf"), aLeft, aTop, 17, 2);
    item->SetObjektgruppeId(aGruppe.ContainerId());
    return item;
}

} // namespace

void FillCatalogue(Tvsk6Dataobject &aRoot) {
    aRoot.SetProgrammVersion(QStringLiteral("6.0.0.1"));
    // Clearing comes before the first Add call, so that what follows is the whole content.
    aRoot.ClearData(true);
    Tvsk6DataAdresse *adresse = aRoot.Adressliste().AddAdresse();
    adresse->SetHerstellerCode(QStringLiteral("MUS"));
    adresse->SetHerstellerSubCode(QStringLiteral("001"));
    adresse->SetLand(QStringLiteral("DE"));
    adresse->SetHerstellername(QStringLiteral("Musterglas"));

    Tvsk6DataGlas *glas = aRoot.Glasliste().AddGlas();
    glas->SetEdvCode(1, QStringLiteral("ABC"));
    glas->SetBezeichnung(1, blkLang, QStringLiteral("Einstärken 1.5"));
    // The open groups, sph 0 and 3 with cyl 0, must stay in step with the AddLensPrice calls below
    // and with the groups the page items ask for.
    glas->Preisgruppen().SetSph(0, true);
    glas->Preisgruppen().SetSph(3, true);
    glas->Preisgruppen().SetCyl(0, true);
    Tvsk6DataGlasWirkung *wirkung = glas->WirkungsListe().AddWirkung();
    wirkung->SetDM(Tvsk6Durchmesser::Create(QStringLiteral("65")));
    wirkung->SetSphVonBis(-6, 6);
    wirkung->SetCylVonBisSf6(0, 2);
    // In each pair the second price is twice the first, here and for the coatings, so a plain lens
    // price shows which designation it came from: 12.50 is kEk, 25.00 is kVk.
    AddLensPrice(*glas, 0, 12.50, 25.00);
    AddLensPrice(*glas, 3, 15.00, 30.00);

    AddCoating(aRoot, QStringLiteral("X"), QStringLiteral("Hartschicht"), 8.00, 16.00);
    AddCoating(aRoot, QStringLiteral("Y"), QStringLiteral("Entspiegelung"), 4.50, 9.00);

    Tvsk6DataCodeSubstGlas *subst = aRoot.CodeSubstGlasList().AddCodeSubstGlas();
    subst->SetGlasEdvCodeAlt(QStringLiteral("OLD"));
    // This must be the code given to the lens above, otherwise the replacement leads to no lens of
    // this catalogue.
    subst->SetGlasEdvCodeNeu(QStringLiteral("ABC"));
    subst->SetAktion(csaCodeErsetzen);
}

void WriteExamples(const QString &aFolder) {
    // The classes are registered before any document exists, because documents store the names of
    // their item classes.
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    RegisterVsk6DesignerItemClasses();
    // Fixed change stamps: the catalogue members come out the same every time.
    TVskxFixedClock fixedClock(46000.0);
    // Keeps the fixed clock in force until the function returns. It is declared after the clock it
    // refers to and is therefore destroyed before it.
    TVskxClockScope clock(fixedClock);

    const QDir folder(aFolder);
    const QString katalog = folder.filePath(QLatin1String(kCatalogueFile));
    const QString dokument = folder.filePath(QLatin1String(kDocumentFile));
    {
        Tvsk6Dataobject catalogue;
        FillCatalogue(catalogue);
        // The archive is completed in memory and written in one call, so a failure while packing
        // touches no file.
        QByteArray archive;
        QBuffer stream(&archive);
        stream.open(QIODevice::WriteOnly);
        TSf6Files::SaveDataobjectToSf6ZIPStream(catalogue, TSf6Files::TSaveOptionsRec::DocumentSave(catalogue), stream);
        jxWriteFileWhole(katalog, archive);
    }

    TVsk6DesignerBaseObject doc;
    QStringList errors;
    // Reads the archive just written into the catalogue the document owns. A failed import raises
    // with the collected messages, one per line; katalog.zip is already in the folder by then and
    // stays there.
    if (!TSf6Files::LoadSf6ZIPToDataobject(*doc.OwnVsk6Dataobject(), katalog, &errors))
        throw Exception(errors.join(QLatin1Char('\n')));
    Tvsk6DesiPreiszuordnung &preise = *doc.Preiszuordnung();
    // The price assignment has to stand before the save at the end, which stores the texts the
    // prices show at that moment.
    preise.SetPreisfeld(1, dpEK, pftListenEk);
    preise.SetPreisfeld(1, dpVk, pftEmpfVk);
    preise.SetAktiverDesiPreis(dpEK);

    // "Druck mit Schnittmarken 1": marks 0.5 cm long, 0.3 cm off the trim,
    // register crosses of 0.4 cm 0.5 cm beside the page, colour areas 0.2 cm over.
    Tvsk6DesiDruckeinstellungen &druck = *doc.Druckeinstellungen();
    druck.SetLaengeSchnittmarke(1, 0.5);
    druck.SetAbstandSchnittmarkeZumBeschnitt(1, 0.3);
    druck.SetDurchmesserAnlegekreuz(1, 0.4);
    druck.SetAbstandAnlegekreuz(1, 0.5);
    druck.SetFarbflaechenUeberhang(1, 0.2);

    // One colour, one picture and one variable, each used on a page.
    TVsk6DesignerFarbe *blau = doc.Farbenliste()->FarbeEinfuegen(QStringLiteral("Firmenblau"));
    // All four parts are set before Color() is read for the logo and the title. A later change
    // would not reach the logo, whose pixels are painted with the value passed in.
    blau->SetC(100);
    blau->SetM(60);
    blau->SetY(0);
    blau->SetK(20);
    TPmxPictureListItem *logo = doc.PictureListe()->NewPicture(QStringLiteral("Logo"));
    logo->SetPictureType(ptpng);
    // The same fixed stamp as the clock's, so the picture entry does not vary between runs either.
    logo->SetDatum(46000.0);
    if (!logo->PngObject().LoadFromBytes(LogoPng(blau->Color())))
        throw Exception(QStringLiteral("Logo nicht lesbar"));
    TVsk6DesignerVariable *stand = doc.VariablenListe()->NeueVariable();
    stand->SetVarName(QStringLiteral("Stand"));
    stand->SetWert(QStringLiteral("Preise gültig ab 1. Januar 2026"));

    TVsk6DesiObjektGruppe *gruppe = doc.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Kopfzeile"));
    // Positions in the group count from its own corner. Placed at 2 and 1.5, the frame covers 2 to
    // 19 across and 1.5 to 3.5 down, which leaves 2 on both sides of the 21 wide page.
    auto *rahmen = Place<TPmxDIRectangle>(*gruppe, QStringLiteral("Rahmen"), 0, 0, 17, 2);
    rahmen->SetColor(0x00F5E6D2);       // light blue (COLORREF 0x00BBGGRR)
    rahmen->SetBorderColor(0x00804020); // dark blue
    Text(*gruppe, QStringLiteral("Firma"), QStringLiteral("Musterglas Preisliste"), 0.5, 0.7, 12);

    // A4, as the paper of most printers: "Druck" prints the pages without a question.
    TVsk6DesiSeitenVorlage *vorlage = doc.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Standardseite"));
    vorlage->SetDrawDrawWidth(kPageWidth);
    vorlage->SetDrawDrawHeight(kPageHeight);
    GroupItem(*vorlage, *gruppe, 2, 1.5);
    Text(*vorlage, QStringLiteral("Fuss"), QStringLiteral("Alle Preise in EUR"), 2, 27, 10);

    TVsk6DesiSeite *seite1 = doc.Seitenliste()->SeiteEinfuegen(QStringLiteral("Einstärken"));
    // The template is linked by name and brings the heading and the footer, so this page places
    // neither itself. The link must be made before the second page copies this page's size, which
    // comes from the template.
    seite1->SetSeitenVorlagenName(vorlage->ContainerName());
    TPmxDIText *titel = Text(*seite1, QStringLiteral("Titel"), QStringLiteral("Einstärken 1.5"), 2, 4.5, 10);
    // Value and name are taken from the same colour entry, so the two agree.
    titel->SetColor(blau->Color());
    titel->SetColorname(blau->Farbname());
    // Label and price form a row by sharing their top. The label's box ends at 2 + 5 = 7, clear of
    // the price that starts at 8.
    Text(*seite1, QStringLiteral("Zeile1"), QStringLiteral("sph 00"), 2, 6, 5);
    Price(*seite1, QStringLiteral("PreisSph00"), QStringLiteral("00"), QString(), 8, 6);
    Text(*seite1, QStringLiteral("Zeile2"), QStringLiteral("sph 03"), 2, 7, 5);
    Price(*seite1, QStringLiteral("PreisSph03"), QStringLiteral("03"), QString(), 8, 7);
    Text(*seite1, QStringLiteral("Zeile3"), QStringLiteral("sph 00 mit Hartschicht"), 2, 8, 5);
    // The one item with a control code: "XFDF - Inhaltsverknüpfung" exports its line.
    Price(*seite1, QStringLiteral("PreisSph00X"), QStringLiteral("00"), QStringLiteral("X"), 8, 8)
        ->SetSteuercode(QStringLiteral("K1"));

    TVsk6DesiSeite *seite2 = doc.Seitenliste()->SeiteEinfuegen(QStringLiteral("Veredelungen"));
    // A page without template takes its size from the first one.
    seite2->SetDrawDrawWidth(seite1->DrawDrawWidth());
    seite2->SetDrawDrawHeight(seite1->DrawDrawHeight());
    // Without a template this page needs its own heading item, placed where the template has it.
    // It gets no footer.
    GroupItem(*seite2, *gruppe, 2, 1.5);
    Text(*seite2, QStringLiteral("Titel"), QStringLiteral("Mit Entspiegelung"), 2, 4.5, 10);
    Price(*seite2, QStringLiteral("PreisSph00Y"), QStringLiteral("00"), QStringLiteral("Y"), 8, 6);
    // The picture is linked by its id in the document's list. The box of 2 x 1 keeps the
    // proportions of the 48 x 24 pixel logo.
    Place<TPmxDIPng>(*seite2, QStringLiteral("Logo"), 15, 4.3, 2, 1)->SetPictureListId(logo->Id());
    // The text shows the variable's value through its data field, the variable's id.
    Text(*seite2, QStringLiteral("Stand"), QString(), 2, 8, 10)->SetDatenfeld1(QString::number(stand->Id()));

    // The save stores the texts the prices and the data field show.
    jxWriteFileWhole(dokument, doc.SaveToBytes(false));
}

} // namespace VskExamples
