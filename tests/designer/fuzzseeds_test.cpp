// The seeds of fuzz_designer_lists: a small document's five list members, each
// behind the byte that selects it. They must read back whole through a fresh
// root. With VSK_WRITE_FUZZ_SEEDS set to a folder, the seeds are written there.
#include "designer/baseobject.h"
#include "designer/colours.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/variables.h"

#include "Pmx/classregistry.h"
#include "Pmx/filer.h"
#include "Pmx/pmxregister.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

QByteArray Record(char aSelector, const std::function<void(TWriter &)> &aWrite) {
    QByteArray bytes(1, aSelector);
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly | QIODevice::Append);
    TWriter writer(stream, 4096);
    aWrite(writer);
    writer.FlushBuffer();
    return bytes;
}

void ReadRecord(const QByteArray &aBytes, const std::function<void(TReader &)> &aRead) {
    QBuffer stream;
    stream.setData(aBytes.mid(1));
    stream.open(QIODevice::ReadOnly);
    TReader reader(stream, 4096);
    reader.ReadString();
    aRead(reader);
}

} // namespace

TEST(DesignerFuzzSeeds, ListMembersReadBackWholeThroughTheRoot) {
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    TVsk6DesignerBaseObject doc;
    TVsk6DesignerFarbenliste &farben = *doc.Farbenliste();
    farben.AddNewColor(clRed, true);
    TVsk6DesignerFarbe *grau = farben.FarbeEinfuegen(QStringLiteral("Grau 50"));
    grau->SetK(50);
    TVsk6DesignerVariablenListe &variablen = *doc.VariablenListe();
    for (const char *name : {"Firma", "Ort"}) {
        TVsk6DesignerVariable *v = variablen.NeueVariable();
        v->SetVarName(QString::fromLatin1(name));
        v->SetWert(QStringLiteral("evskPlz"));
    }
    TPmxContainer *gruppe = doc.PmxObjektGruppeListe()->AddCont(std::make_unique<TVsk6DesiObjektGruppe>(), true);
    gruppe->SetContainerName(QStringLiteral("Kopf"));
    auto rect = std::make_unique<TPmxDIRectangle>();
    rect->SetColorname(QStringLiteral("Grau 50"));
    gruppe->AddDrawItemX(std::move(rect), QStringLiteral("Rahmen"));
    doc.SeitenVorlagenListe()->AddCont(std::make_unique<TVsk6DesiSeitenVorlage>(), true);
    TPmxContainer *seite = doc.Seitenliste()->AddCont(std::make_unique<TVsk6DesiSeite>(), true);
    auto text = std::make_unique<TPmxDIText>();
    text->SetDatenfeld1(QStringLiteral("evskName"));
    text->SetColorname(QStringLiteral("Grau 50"));
    seite->AddDrawItemX(std::move(text), QStringLiteral("Name"));

    struct Seed {
        const char *Name;
        QByteArray Bytes;
        std::function<void(TVsk6DesignerBaseObject &, TReader &)> Read;
        std::function<int(TVsk6DesignerBaseObject &)> Count;
    };
    auto containers = [](TPmxContainerList *(*list)(TVsk6DesignerBaseObject &)) {
        return std::pair{[list](TVsk6DesignerBaseObject &r, TReader &reader) { list(r)->ReadContainerListData(reader, true); },
                         [list](TVsk6DesignerBaseObject &r) { return list(r)->Count(); }};
    };
    const auto gruppen = containers([](TVsk6DesignerBaseObject &r) -> TPmxContainerList * { return r.PmxObjektGruppeListe(); });
    const auto vorlagen = containers([](TVsk6DesignerBaseObject &r) -> TPmxContainerList * { return r.SeitenVorlagenListe(); });
    const auto seiten = containers([](TVsk6DesignerBaseObject &r) -> TPmxContainerList * { return r.Seitenliste(); });
    const Seed seeds[] = {
        {"farben", Record(0, [&](TWriter &w) { farben.WriteData(w); }),
         [](TVsk6DesignerBaseObject &r, TReader &reader) { r.Farbenliste()->ReadData(reader); },
         [](TVsk6DesignerBaseObject &r) { return r.Farbenliste()->Count(); }},
        {"variablen", Record(1, [&](TWriter &w) { variablen.WriteData(w); }),
         [](TVsk6DesignerBaseObject &r, TReader &reader) { r.VariablenListe()->ReadData(reader); },
         [](TVsk6DesignerBaseObject &r) { return r.VariablenListe()->Count(); }},
        {"objektgruppen", Record(2, [&](TWriter &w) { doc.PmxObjektGruppeListe()->WriteContainerListData(w, nullptr); }),
         gruppen.first, gruppen.second},
        {"vorlagen", Record(3, [&](TWriter &w) { doc.SeitenVorlagenListe()->WriteContainerListData(w, nullptr); }),
         vorlagen.first, vorlagen.second},
        {"seiten", Record(4, [&](TWriter &w) { doc.Seitenliste()->WriteContainerListData(w, nullptr); }),
         seiten.first, seiten.second},
    };
    const int expectedCounts[] = {2, 2, 1, 1, 1};

    const char *folder = std::getenv("VSK_WRITE_FUZZ_SEEDS");
    for (size_t i = 0; i < std::size(seeds); ++i) {
        const Seed &seed = seeds[i];
        TVsk6DesignerBaseObject read;
        ReadRecord(seed.Bytes, [&](TReader &reader) { seed.Read(read, reader); });
        EXPECT_EQ(seed.Count(read), expectedCounts[i]) << seed.Name;
        if (folder) {
            QFile file(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(seed.Name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(seed.Bytes);
        }
    }
}
