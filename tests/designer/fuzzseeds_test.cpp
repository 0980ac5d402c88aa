// The seeds of fuzz_designer_lists: a small document's five list members, each
// behind the byte that selects it. They must read back whole through a fresh
// root. With VSK_WRITE_FUZZ_SEEDS set to a folder, the seeds are written there.
#include "designer/baseobject.h"
#include "designer/colors.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/variables.h"

#include "Pmx/classregistry.h"
#include "Pmx/filer.h"
#include "Pmx/pmxregister.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "designer_testutil.h"

#include <cstdlib>

namespace {

// The member selected by the seed's first byte: colours, variables, object
// groups, templates, pages.
TPmxContainerList *ContainerList(TVsk6DesignerBaseObject &aRoot, int aSelector) {
    // Selectors 0 and 1 do not get here: the colour and variable lists have their own read and
    // write methods, and both callers branch on them first. Any value other than 2 or 3 gives the
    // page list.
    if (aSelector == 2) return aRoot.PmxObjektGruppeListe();
    if (aSelector == 3) return aRoot.SeitenVorlagenListe();
    return aRoot.Seitenliste();
}

// Puts the selector in front as one raw byte, outside what the writer produces, so that ReadMember
// can strip it before a reader sees the data.
QByteArray WrittenMember(TVsk6DesignerBaseObject &aRoot, int aSelector) {
    return QByteArray(1, char(aSelector)) + Bytes([&](TWriter &writer) {
               if (aSelector == 0)
                   aRoot.Farbenliste()->WriteData(writer);
               else if (aSelector == 1)
                   aRoot.VariablenListe()->WriteData(writer);
               else
                   ContainerList(aRoot, aSelector)->WriteContainerListData(writer, nullptr);
           });
}

// Reads the seed into the root and returns the number of entries of the list.
int ReadMember(TVsk6DesignerBaseObject &aRoot, const QByteArray &aSeed) {
    // The seed must not be empty, as its first byte is read unconditionally.
    const int selector = aSeed.at(0);
    Read(aSeed.mid(1), [&](TReader &reader) {
        // Consumes the leading string in front of the list data, which the list readers below
        // expect to be gone already.
        reader.ReadString();
        if (selector == 0)
            aRoot.Farbenliste()->ReadData(reader);
        else if (selector == 1)
            aRoot.VariablenListe()->ReadData(reader);
        else
            ContainerList(aRoot, selector)->ReadContainerListData(reader, true);
    });
    if (selector == 0) return aRoot.Farbenliste()->Count();
    if (selector == 1) return aRoot.VariablenListe()->Count();
    return ContainerList(aRoot, selector)->Count();
}

} // namespace

TEST(DesignerFuzzSeeds, ListMembersReadBackWholeThroughTheRoot) {
    // Reading has to create containers and items of several classes anew, so their classes are
    // registered before the first list is read.
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    TVsk6DesignerBaseObject doc;
    TVsk6DesignerFarbenliste &farben = *doc.Farbenliste();
    farben.AddNewColor(clRed, true);
    // Items below refer to this colour by its name.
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
    // Stays without items, so an empty container goes through the round trip as well.
    doc.SeitenVorlagenListe()->AddCont(std::make_unique<TVsk6DesiSeitenVorlage>(), true);
    TPmxContainer *seite = doc.Seitenliste()->AddCont(std::make_unique<TVsk6DesiSeite>(), true);
    auto text = std::make_unique<TPmxDIText>();
    text->SetDatenfeld1(QStringLiteral("evskName"));
    text->SetColorname(QStringLiteral("Grau 50"));
    seite->AddDrawItemX(std::move(text), QStringLiteral("Name"));

    // Indexed by selector, like counts; the names also become the file names.
    const char *names[] = {"farben", "variablen", "objektgruppen", "vorlagen", "seiten"};
    const int counts[] = {2, 2, 1, 1, 1};
    const char *folder = std::getenv("VSK_WRITE_FUZZ_SEEDS");
    for (int selector = 0; selector < 5; ++selector) {
        const QByteArray seed = WrittenMember(doc, selector);
        // A new root per seed, so the count comes from that seed alone and not from doc or an
        // earlier one.
        TVsk6DesignerBaseObject read;
        EXPECT_EQ(ReadMember(read, seed), counts[selector]) << names[selector];
        if (folder) {
            // The folder must exist, since opening a file does not create it; a file of the same
            // name is overwritten.
            QFile file(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(names[selector])));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(seed);
        }
    }
}
