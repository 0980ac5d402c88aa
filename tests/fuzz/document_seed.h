#pragma once
// The small document from which the document-file fuzz targets start, and
// their seeds: the whole file (fuzz_document_file) and each member behind the
// byte that selects it (fuzz_document_members). Written by the seed test of
// tests/designer, read by the targets; never copied from elsewhere.
#include "designer/baseobject.h"
#include "designer/colors.h"
#include "designer/containers.h"
#include "designer/evskregisters.h"
#include "designer/evsksettings.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/picturelist.h"
#include "designer/variables.h"

#include "Pmx/diobjektgruppe.h"
#include "Pmx/picture.h"
#include "Pmx/pictureitems.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"
#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "Pmx/pmxregister.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"
#include "foundation/programstate.h"
#include "foundation/ziparchive.h"

#include "../support/picturebytes.h"

#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "fuzzpdf.h"
#include <QImage>

#include <cstdio>
#include <cstdlib>

#include <memory>
#include <utility>
#include <vector>

namespace document_seed {

// A Windows bitmap of one colour.
inline QByteArray Bmp(QRgb aColor, int aWidth = 3, int aHeight = 2) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(aColor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// An address, a picture shown on a page, a colour, a variable, an object
// group shown on the template and the page, page variables, a register and
// settings with a speed-switch bitmap. Without the address the file has no
// SF6 members (their import is fuzzed apart, and is the slow part of a load).
inline void Fill(TVsk6DesignerBaseObject &aDoc, bool aAdresse) {
    if (aAdresse) {
        Tvsk6DataAdresse *adresse = aDoc.OwnVsk6Dataobject()->Adressliste().AddAdresse();
        adresse->SetHerstellerCode(QStringLiteral("ABC"));
        adresse->SetHerstellerSubCode(QStringLiteral("001"));
        adresse->SetLand(QStringLiteral("DE"));
    }
    TPmxPictureListItem *bild = aDoc.PictureListe()->NewPicture(QStringLiteral("Logo"));
    bild->Bitmap().LoadFromBytes(Bmp(qRgb(1, 2, 3)));
    aDoc.Farbenliste()->FarbeEinfuegen(QStringLiteral("Hausfarbe"))->SetK(50);
    aDoc.VariablenListe()->NeueVariable()->SetVarName(QStringLiteral("Firma"));
    TVsk6DesiObjektGruppe *gruppe = aDoc.PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Kopf"));
    gruppe->AddDrawItemX(std::make_unique<TPmxDIRectangle>(), QStringLiteral("Rahmen"));
    TVsk6DesiSeitenVorlage *vorlage = aDoc.SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Vorlage"));
    auto og = std::make_unique<TPmxDIObjektGruppe>();
    og->SetObjektgruppeId(gruppe->ContainerId());
    vorlage->AddDrawItemX(std::move(og), QStringLiteral("OG"));
    TVsk6DesiSeite *seite = aDoc.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite"));
    seite->SetSeitenVorlagenName(QStringLiteral("Vorlage"));
    seite->AddDrawItemX(std::make_unique<TPmxDIText>(), QStringLiteral("Text"));
    auto bitmap = std::make_unique<TPmxDIBitmap>();
    bitmap->SetPictureListId(bild->Id());
    seite->AddDrawItemX(std::move(bitmap), QStringLiteral("Bild"));
    seite->SeitenVariablen().SetFreiText(1, 1, QStringLiteral("frei"));
    seite->KapitelListe().Add(QStringLiteral("Kapitel"));
    aDoc.EvskHauptregisterListe()->NeuesHauptregister()->SetBezeichnung(jxLtDe, QStringLiteral("Register"));
    aDoc.EvskVorgaben()->SetKalkulationsHinweise(QStringLiteral("Hinweis"));
    aDoc.EvskVorgaben()->GetSpeedSchalterBitmap(1, 1).LoadFromBytes(Bmp(qRgb(200, 0, 0)));
    aDoc.EvskSeitenverknuepfung()->DatenSl().Add(QStringLiteral("1\t2"));
}

// Pictures of every raster format the reader takes and a metafile,
// each an entry of the list shown on the page: a load decodes them all under
// the budget of the document.
inline void FillPictures(TVsk6DesignerBaseObject &aDoc, const QByteArray &aWmf) {
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(qRgb(10, 120, 200));
    const auto encoded = [&](const char *aFormat, bool aProgressive = false) {
        return picture_bytes::Encoded(image, aFormat, aProgressive);
    };
    const std::pair<const char *, QByteArray> pictures[] = {
        {"bild.png", encoded("png")},       {"bild.jpg", encoded("jpeg", true)}, {"bild.bmp", Bmp(qRgb(9, 9, 9))},
        {"bild.ico", encoded("ico")},       {"bild.tif", encoded("tiff")},       {"zeichnung.wmf", aWmf},
    };
    TVsk6DesiSeite *seite = aDoc.Seitenliste()->SeiteEinfuegen(QStringLiteral("Bilder"));
    for (const auto &[name, bytes] : pictures) {
        TPmxPictureListItem *entry = aDoc.PictureListe()->NewPicture(QString::fromLatin1(name));
        entry->SetPictureType(PictureTypeFromFileName(entry->PictureName()));
        switch (entry->PictureType()) {
        case ptMetafile: entry->Metafile().LoadFromBytes(bytes); break;
        case ptJpeg: entry->JpegImage().LoadFromBytes(bytes); break;
        case ptpng: entry->PngObject().LoadFromBytes(bytes); break;
        default: entry->Bitmap().LoadFromBytes(bytes); break;
        }
        auto item = std::make_unique<TPmxDIBitmap>();
        item->SetPictureListId(entry->Id());
        seite->AddDrawItemX(std::move(item), entry->PictureName());
    }
}

// The document file's members in archive order.
inline std::vector<std::pair<QString, QByteArray>> Members(const QString &aFile) {
    std::vector<std::pair<QString, QByteArray>> members;
    TZipArchive zip;
    zip.Open(aFile, TZipMode::zmRead);
    for (int i = 0; i < zip.FileCount(); ++i) members.emplace_back(zip.FileName(i), zip.Read(i));
    return members;
}

// The archive of the members.
inline QByteArray Archive(const std::vector<std::pair<QString, QByteArray>> &aMembers) {
    QByteArray bytes;
    QBuffer stream(&bytes);
    TZipArchive zip;
    zip.Open(&stream, TZipMode::zmWrite);
    for (const auto &[name, data] : aMembers) zip.Add(data, name);
    zip.Close();
    return bytes;
}

} // namespace document_seed

namespace document_seed {

// The root every run loads into, and the file it loads.
struct TFuzzWorld {
    std::unique_ptr<TVsk6DesignerBaseObject> Root = std::make_unique<TVsk6DesignerBaseObject>();
    QString File;
    TjxRecordingNotifier Notifier;
};

// The one world of a fuzz target (its application: fuzzpdf.h): the classes
// registered, messages recorded; its file is removed at exit.
inline TFuzzWorld &World(const char *aTarget) {
    static TFuzzWorld *world = [aTarget] {
        RegisterPmxClasses();
        RegisterVsk6DesignerClasses();
        auto *w = new TFuzzWorld;
        SetJxNotifier(&w->Notifier);
        w->File = QDir::temp().filePath(QString::fromLatin1(aTarget) + QStringLiteral("_%1.jxg").arg(::getpid()));
        std::atexit([] { QFile::remove(World(nullptr).File); });
        return w;
    }();
    return *world;
}

// Puts the world back as it was before the first input: an empty document,
// no messages, the program-wide state as at start-up. Nothing of one input
// reaches the next, and a run frees what it made.
inline void ResetWorld(TFuzzWorld &aWorld) {
    aWorld.Root = std::make_unique<TVsk6DesignerBaseObject>();
    aWorld.Notifier.Clear();
    ResetProgramState();
    UsePdfWorkerInFuzzing(); // the limits went with the reset
}

// Loads the bytes as the document file into the world's empty document. A
// failed load must raise one of the program's exceptions and leave the open
// document and its name as they were; a document that loads is merged into
// itself once. The world is reset afterwards.
inline void LoadChecked(TFuzzWorld &aWorld, const QByteArray &aBytes) {
    {
        QFile file(aWorld.File);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(aBytes);
    }
    TVsk6DesignerBaseObject &root = *aWorld.Root;
    const QString name = root.ActualjxgFilename();
    const int pages = root.Seitenliste()->Count();
    const int colors = root.Farbenliste()->Count();
    try {
        root.LoadFromFile(aWorld.File);
        try {
            root.LoadAndAddFromFile(aWorld.File);
        } catch (const Exception &) {
            // the same file once more: it was read, but its merge may be refused
        }
    } catch (const Exception &) {
        if (root.ActualjxgFilename() != name || root.Seitenliste()->Count() != pages ||
            root.Farbenliste()->Count() != colors) {
            std::fprintf(stderr, "document file: a failed load changed the open document\n");
            std::abort();
        }
    }
    ResetWorld(aWorld);
}

} // namespace document_seed
