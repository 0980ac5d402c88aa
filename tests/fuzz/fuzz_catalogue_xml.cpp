// Loads arbitrary bytes as catalogue XML into an object that owns one of each
// catalogue class of the model (change log, designation presets, XFDF names,
// string set, id list, value set) and into the change log read as a document
// of its own, both as a whole-catalogue load and as a paste. Damaged input
// must raise, never crash or hang; whatever loads must write the same bytes
// again once read back.
#include "catalogue/model/dataobject.h"
#include "catalogue/model/keyedlists.h"
#include "catalogue/model/protokoll.h"
#include "catalogue/model/services.h"

#include "foundation/exceptions.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static TVskxClockScope clock([] { return 45306.5; });
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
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
    if (!Canonical(bytes, first)) return 0;
    // The owner's and the log's elements, read back, write themselves again.
    const qsizetype split = first.indexOf("</OWN>") + 6;
    const QByteArray owner = first.left(split);
    if (!Canonical(owner, second) || !Canonical(second.left(second.indexOf("</OWN>") + 6), third) ||
        second != third)
        std::abort();
    return 0;
}
