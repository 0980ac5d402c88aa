// Reads arbitrary bytes as one binary list member of the document, chosen by
// the first byte: colours, variables, object groups, page templates or pages,
// each through the document root's own list. Damaged input must raise one of
// the program's exceptions and leave the list as it was; what was read whole
// is used and written again. One root serves every run: before each run its
// lists are put back to a fixed small document.
#include "designer/baseobject.h"
#include "designer/colors.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/variables.h"

#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/filer.h"
#include "Pmx/pmxregister.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"
#include "fuzzpdf.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include "../designer/recordbytes.h"


#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// One list member: how it is written and read (after its class name).
struct TMember {
    std::function<void(TWriter &)> Write;
    std::function<void(TReader &)> Read;
    std::function<void()> Use;
};

QByteArray Written(const TMember &aMember) { return Bytes(aMember.Write); }

void Read(const TMember &aMember, const QByteArray &aBytes) {
    ::Read(aBytes, [&](TReader &r) {
        r.ReadString();
        aMember.Read(r);
    });
}

TMember ContainerMember(TCustomVsk6DesiPmxContainerList &aList, TVsk6DesignerBaseObject &aRoot) {
    return {[&aList](TWriter &w) { aList.WriteContainerListData(w, nullptr); },
            [&aList](TReader &r) { aList.ReadContainerListData(r, true); },
            [&aRoot] {
                TPmxDrawItemSimpleList items;
                aRoot.GetAllDrawItems(items);
            }};
}

TMember ObjectListMember(TCustomVsk6DesiObjectList &aList, std::function<void()> aUse) {
    return {[&aList](TWriter &w) { aList.WriteData(w); }, [&aList](TReader &r) { aList.ReadData(r); },
            std::move(aUse)};
}

// The small document every run starts from.
void FillBaseline(TVsk6DesignerBaseObject &aRoot) {
    TVsk6DesignerFarbe *farbe = aRoot.Farbenliste()->FarbeEinfuegen(QStringLiteral("Hausfarbe"));
    farbe->SetColor(clRed);
    TVsk6DesignerVariable *variable = aRoot.VariablenListe()->NeueVariable();
    variable->SetVarName(QStringLiteral("Firma"));
    variable->SetWert(QStringLiteral("Muster"));
    TPmxContainer *gruppe = aRoot.PmxObjektGruppeListe()->AddCont(std::make_unique<TVsk6DesiObjektGruppe>(), true);
    gruppe->AddDrawItemX(std::make_unique<TPmxDIRectangle>(), QStringLiteral("Rahmen"));
    aRoot.SeitenVorlagenListe()->AddCont(std::make_unique<TVsk6DesiSeitenVorlage>(), true);
    TPmxContainer *seite = aRoot.Seitenliste()->AddCont(std::make_unique<TVsk6DesiSeite>(), true);
    seite->AddDrawItemX(std::make_unique<TPmxDIText>(), QStringLiteral("Text"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static TjxRecordingNotifier *notifier = new TjxRecordingNotifier;
    static TVsk6DesignerBaseObject *root = [] {
        RegisterPmxClasses();
        RegisterVsk6DesignerClasses();
        SetJxNotifier(notifier);
        auto *r = new TVsk6DesignerBaseObject;
        FillBaseline(*r);
        return r;
    }();
    static const std::array<TMember, 5> members = {
        ObjectListMember(*root->Farbenliste(),
                         [] {
                             TVsk6DesignerFarbenliste &liste = *root->Farbenliste();
                             for (int i = 0; i < liste.Count(); ++i) {
                                 liste.FarbeFromIndex(i)->FarbWerteString();
                                 liste.FarbeFromIndex(i)->IsThisColor(clBlack);
                             }
                             liste.AddNewColor(clBlue, true);
                         }),
        ObjectListMember(*root->VariablenListe(),
                         [] {
                             TVsk6DesignerVariablenListe &liste = *root->VariablenListe();
                             for (int i = 0; i < liste.Count(); ++i)
                                 liste.WertByIdOderEvskVariable(liste.GetVarName(i));
                             liste.NeueVariable();
                         }),
        ContainerMember(*root->PmxObjektGruppeListe(), *root),
        ContainerMember(*root->SeitenVorlagenListe(), *root),
        ContainerMember(*root->Seitenliste(), *root),
    };
    static const std::array<QByteArray, 5> baselines = [] {
        std::array<QByteArray, 5> b;
        for (size_t i = 0; i < b.size(); ++i) b[i] = Written(members[i]);
        return b;
    }();
    if (size == 0) return 0;
    notifier->Clear();

    const size_t which = data[0] % members.size();
    const TMember &member = members[which];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    bool read = false;
    try {
        Read(member, bytes);
        read = true;
    } catch (const Exception &) {
        if (Written(member) != baselines[which]) {
            std::fprintf(stderr, "fuzz_designer_lists: a failed read changed list %zu\n", which);
            std::abort();
        }
    }
    if (read) {
        try {
            member.Use();
            Written(member);
        } catch (const Exception &) {
            // a variable id at the end of the integers is reported, not a fault
        }
        Read(member, baselines[which]);
    }
    return 0;
}
