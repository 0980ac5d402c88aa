// Loads arbitrary bytes as catalogue XML into an object that owns one of each
// catalogue class of the model (change log, designation presets, XFDF names,
// string set, id list, value set) and of the order options (channel sets with
// old ranges, option names, groups, rules and rule priorities, group and rule
// assignments, ranges, code substitutions) and into the change log read as a
// document of its own, both as a whole-catalogue load and as a paste; and as a
// whole catalogue into a root. Damaged input must raise, never crash or hang;
// a failed catalogue load must leave the root as it was; whatever loads must,
// written and read back twice, write the same bytes again.
#include "catalogue/model/dataobject.h"
#include "catalogue/model/keyedlists.h"
#include "catalogue/model/protokoll.h"
#include "catalogue/model/services.h"
#include "catalogue/pricing/codesubst.h"
#include "catalogue/pricing/orderoptionassignment.h"
#include "catalogue/pricing/orderoptionranges.h"
#include "catalogue/pricing/orderoptions.h"

#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

class TFuzzOwner : public TCustomVskxObject {
    JX_CLASS(TFuzzOwner, TCustomVskxObject)
    VSKX_XML_TAGNAME("OWN")
public:
    explicit TFuzzOwner(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
        fLog = NewList<Tvsk6DataProtokollliste>();
        fPresets = NewPart<Tvsk6DataBezeichnungsvorgaben>(true);
        fXfdf = NewPart<Tvsk6DataXFDF>(true);
        fCodes = NewPart<Tvsk6DataStringDictionary>(true);
        fCodes->SetXmlTagname(QStringLiteral("CODES"));
        fCodes->SetXmlSubTagName(QStringLiteral("C"));
        fIds = NewPart<Tvsk6DataIdList>(true);
        fIds->SetXmlTagname(QStringLiteral("IDS"));
        fValues = NewPart<Tvsk6DataFloatValueDictionary>(true);
        fValues->SetXmlTagname(QStringLiteral("VALS"));
        fValues->SetXmlSubTagName(QStringLiteral("V"));
        fChannels = NewPart<Tvsk6DataOrderOptionsSf6>(true);
        fNames = NewPart<Tvsk6DataOrderOptionsNames>(true);
        fData = NewPart<TvskxDataOrderOptionData>(true);
        fAssignment = NewPart<TvskxDataOrderOptionAssignment>(true);
        fRanges = NewList<TvskxDataOrderOptionRangeList>();
        fSubstGlas = NewList<Tvsk6DataCodeSubstGlasList>();
        fSubstBesch = NewList<Tvsk6DataCodeSubstBeschList>();
        fSubstFarbe = NewList<Tvsk6DataCodeSubstFarbeList>();
    }
    const TVskxFieldTable &XmlFields() const override {
        static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                           {
                                               VskxChild<&TFuzzOwner::fLog>("PROT"),
                                               VskxChild<&TFuzzOwner::fPresets>("BezVorg"),
                                               VskxChild<&TFuzzOwner::fXfdf>("XFDF"),
                                               VskxChild<&TFuzzOwner::fCodes>("CODES"),
                                               VskxChild<&TFuzzOwner::fIds>("IDS"),
                                               VskxChild<&TFuzzOwner::fValues>("VALS"),
                                               VskxChild<&TFuzzOwner::fChannels>("OROP"),
                                               VskxChild<&TFuzzOwner::fNames>("OOTI"),
                                               VskxChild<&TFuzzOwner::fData>("OOO"),
                                               VskxChild<&TFuzzOwner::fAssignment>("OOIDS"),
                                               VskxChild<&TFuzzOwner::fRanges>("OORL"),
                                               VskxChild<&TFuzzOwner::fSubstGlas>("COSUBGL"),
                                               VskxChild<&TFuzzOwner::fSubstBesch>("COSUBBL"),
                                               VskxChild<&TFuzzOwner::fSubstFarbe>("COSUBFL"),
                                           });
        return table;
    }

private:
    std::unique_ptr<Tvsk6DataProtokollliste> fLog;
    std::unique_ptr<Tvsk6DataBezeichnungsvorgaben> fPresets;
    std::unique_ptr<Tvsk6DataXFDF> fXfdf;
    std::unique_ptr<Tvsk6DataStringDictionary> fCodes;
    std::unique_ptr<Tvsk6DataIdList> fIds;
    std::unique_ptr<Tvsk6DataFloatValueDictionary> fValues;
    std::unique_ptr<Tvsk6DataOrderOptionsSf6> fChannels;
    std::unique_ptr<Tvsk6DataOrderOptionsNames> fNames;
    std::unique_ptr<TvskxDataOrderOptionData> fData;
    std::unique_ptr<TvskxDataOrderOptionAssignment> fAssignment;
    std::unique_ptr<TvskxDataOrderOptionRangeList> fRanges;
    std::unique_ptr<Tvsk6DataCodeSubstGlasList> fSubstGlas;
    std::unique_ptr<Tvsk6DataCodeSubstBeschList> fSubstBesch;
    std::unique_ptr<Tvsk6DataCodeSubstFarbeList> fSubstFarbe;
};

struct TCatalogue {
    Tvsk6Dataobject root;
    std::unique_ptr<TFuzzOwner> owner = TCustomVskxObject::Create<TFuzzOwner>(&root, &root, true);
    ~TCatalogue() { owner.reset(); }
};

// The owner's bytes after reading aXml into a fresh catalogue; false when it raised.
bool Canonical(const QByteArray &aXml, QByteArray &aOut) {
    TCatalogue c;
    try {
        c.owner->LoadFromXMLStream(aXml);
        c.root.ProtokollListe().LoadFromXMLStream(aXml);
        aOut = c.owner->SaveToXmlBytes() + c.root.ProtokollListe().SaveToXmlBytes();
        return true;
    } catch (const Exception &) {
        return false;
    }
}

// The catalogue XML without the last id (reading makes objects, which take ids).
QByteArray WithoutLoid(QByteArray aXml) {
    const qsizetype start = aXml.indexOf("<LOID>");
    const qsizetype end = aXml.indexOf("</LOID>");
    if (start >= 0 && end > start) aXml.remove(start + 6, end - start - 6);
    return aXml;
}

// The root's bytes after reading aXml into a fresh root.
QByteArray ReadBack(const QByteArray &aXml) {
    Tvsk6Dataobject root;
    root.SetProgrammVersion(QStringLiteral("6.0.0"));
    root.LoadFromXMLStream(aXml);
    return root.SaveToXmlBytes();
}

// The bytes as a whole catalogue: a failed load leaves the root as it was,
// a successful one, written and read back twice, writes itself again. (Reading
// the lens list gives a catalogue without focal groups the default ones, and
// reading shortens the short designation of the extended single-vision group;
// each of these shows only from the next writing on.)
void LoadCatalogue(const QByteArray &aBytes) {
    Tvsk6Dataobject root;
    root.SetProgrammVersion(QStringLiteral("6.0.0"));
    const QByteArray empty = WithoutLoid(root.SaveToXmlBytes());
    try {
        root.LoadFromXMLStream(aBytes);
    } catch (const Exception &) {
        if (WithoutLoid(root.SaveToXmlBytes()) != empty) std::abort();
        return;
    }
    const QByteArray third = ReadBack(ReadBack(root.SaveToXmlBytes()));
    if (WithoutLoid(ReadBack(third)) != WithoutLoid(third)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static TVskxFixedClock fixedClock(45306.5);
    static TVskxClockScope clock(fixedClock);
    static TjxRecordingNotifier notifier;
    static TjxNotifierScope notifierScope(notifier);
    notifier.SetDefaultAnswer(size % 2 ? mrOk : mrCancel); // a newer format is read on, or cleared
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    LoadCatalogue(bytes);
    {
        TCatalogue c;
        try {
            Tvsk6Dataobject::TLoadingScope loading(c.root);
            c.owner->LoadFromXMLStream(bytes);
            c.owner->SaveToXmlBytes();
        } catch (const Exception &) {
        }
    }
    QByteArray first, second, third;
    if (Canonical(bytes, first)) {
        // The owner's and the log's elements, read back, write themselves again.
        const qsizetype split = first.indexOf("</OWN>") + 6;
        const QByteArray owner = first.left(split);
        if (!Canonical(owner, second) || !Canonical(second.left(second.indexOf("</OWN>") + 6), third) ||
            second != third)
            std::abort();
    }
    // What the input reported goes with it (no memory kept from one input to the next).
    notifier.Clear();
    return 0;
}
