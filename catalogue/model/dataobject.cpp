/*
 * Holds the root of a catalogue: creates its parts, clears them, writes them to XML or a zip
 * archive and reads them back. One static table drives this work; a row names a part's element,
 * its progress texts, its ranks for saving, clearing and freeing, and the functions that reach the
 * smart pointer in a given root. Loading fills a fresh root, repairs it in a fixed order and then
 * swaps its parts and dictionary into the live root. The program version must be set before
 * anything is written.
 */
#include "catalogue/model/dataobject.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/keyedlists.h"
#include "catalogue/model/kombination.h"
#include "catalogue/model/objectpool.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/model/protokoll.h"
#include "catalogue/model/rk7geometrie.h"
#include "catalogue/model/rk7groups.h"
#include "catalogue/model/services.h"
#include "catalogue/model/vskxstrings.h"
#include "catalogue/pricing/basiskurve.h"
#include "catalogue/pricing/codesubst.h"
#include "catalogue/pricing/combinationtree.h"
#include "catalogue/pricing/formelgruppe.h"
#include "catalogue/pricing/formelhkkb.h"
#include "catalogue/pricing/gruppen.h"
#include "catalogue/pricing/lieferbereich.h"
#include "catalogue/pricing/orderoptionassignment.h"
#include "catalogue/pricing/orderoptionranges.h"
#include "catalogue/pricing/orderoptions.h"
#include "catalogue/pricing/preisgruppen.h"
#include "catalogue/pricing/variable.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"
#include "foundation/languagetables.h"
#include "foundation/notifier.h"
#include "foundation/systemerrors.h"
#include "foundation/zipfile.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>

namespace {

// The zip save and the zip load share this name; if it changed, the load would no longer find the
// member in archives written before.
const QString kZipMember = QStringLiteral("vsk.xml");

// A progress text: an item of the catalogue's display-text table or a fixed text.
struct TVsk6PartText {
    // Item 0 is a valid table item, so -1 stands for "no item" and the tests below use >= 0.
    int Item = -1;
    const char *Fixed = nullptr; // UTF-8

    // The table item wins over the fixed text. It is looked up at the time of the call, so the
    // static part table holds item numbers and no translated text.
    QString Text() const {
        if (Item >= 0) return TVskxNode::LanguageText(TjxLanguageItems_Vsk6(Item));
        return Fixed ? QString::fromUtf8(Fixed) : QString();
    }
    bool IsEmpty() const { return Item < 0 && !Fixed; }
    // Fixed texts are compared by content, because two equal literals need not share one address.
    // WriteXml relies on this to recognise neighbouring parts of the same group.
    bool operator==(const TVsk6PartText &aOther) const {
        return Item == aOther.Item && QByteArrayView(Fixed) == QByteArrayView(aOther.Fixed);
    }
};

TVsk6PartText Lng(TjxLanguageItems_Vsk6 aItem) { return {int(aItem), nullptr}; }
TVsk6PartText Fix(const char *aText) { return {-1, aText}; }

} // namespace

// One part of the root. Save rank 0: not stored. A part's write text is the
// progress text of its group; it is fired before the first part of the group
// that is written.
struct Tvsk6Dataobject::TPart {
    // Compared with the start tag when reading. SaveNode does not pass it on, so the node writes
    // its tag by itself and both names must agree for a saved part to be found again.
    const char *Element;
    TVsk6PartText ReadText;
    TVsk6PartText WriteText;
    // The three ranks are only compared with each other, so gaps do no harm. PartsBy leaves out
    // rank 0, which means a part with clear or free rank 0 would be skipped by ClearData or by the
    // ordered release in the destructor.
    int SaveRank;
    int ClearRank;
    int FreeRank;
    // Plain function pointers that take the root as an argument, so a single table serves all
    // roots.
    void (*Create)(Tvsk6Dataobject &);
    TVskxNode *(*Get)(const Tvsk6Dataobject &);
    void (*Free)(Tvsk6Dataobject &);
    void (*Swap)(Tvsk6Dataobject &, Tvsk6Dataobject &);
    // Called at the part's start tag, before it reads its element.
    void (*AtStartTag)(Tvsk6Dataobject &) = nullptr;

    // Also guards reading: XmlStartElement passes over rows that are not stored, so an element
    // named like such a row is not handed to the part.
    bool IsStored() const { return SaveRank > 0; }
};

namespace {

// M is a pointer to the root's smart-pointer member. The part's class is derived from that member,
// so a row cannot name a class that disagrees with its field, and the choice between creating a
// list and creating an object is made at compile time.
template <auto M>
Tvsk6Dataobject::TPart RootPart(const char *aElement, TVsk6PartText aReadText, TVsk6PartText aWriteText,
                                int aSaveRank, int aClearRank, int aFreeRank) {
    using P = typename std::remove_reference_t<decltype(std::declval<Tvsk6Dataobject &>().*M)>::element_type;
    // The four null pointers stand for Create, Get, Free and Swap, which are filled in below;
    // AtStartTag keeps its default of null unless WithAtStartTag sets it.
    Tvsk6Dataobject::TPart part{aElement, aReadText, aWriteText, aSaveRank, aClearRank, aFreeRank,
                                nullptr,  nullptr,   nullptr,    nullptr};
    part.Create = [](Tvsk6Dataobject &r) {
        if constexpr (std::is_base_of_v<TCustomVskxObjectList, P>)
            r.*M = TCustomVskxObjectList::Create<P>(&r, &r);
        else
            r.*M = TCustomVskxObject::Create<P>(&r, &r, true);
    };
    // Hands out a bare pointer; ownership stays with the root's member.
    part.Get = [](const Tvsk6Dataobject &r) -> TVskxNode * { return (r.*M).get(); };
    part.Free = [](Tvsk6Dataobject &r) { (r.*M).reset(); };
    // Exchanges the pointers and moves no content. The nodes still name their former root and
    // parent afterwards, which TakeOver has to correct.
    part.Swap = [](Tvsk6Dataobject &a, Tvsk6Dataobject &b) { std::swap(a.*M, b.*M); };
    return part;
}

// Works on a copy of the row and returns it, so it can wrap a RootPart call inside the table's
// initialiser.
Tvsk6Dataobject::TPart WithAtStartTag(Tvsk6Dataobject::TPart aPart, void (*aAtStartTag)(Tvsk6Dataobject &)) {
    aPart.AtStartTag = aAtStartTag;
    return aPart;
}

// A list of items with small ids of their own: ids for the items that have
// none when the list's element starts.
template <auto M>
Tvsk6Dataobject::TPart RootPartWithCheckIds(const char *aElement, TVsk6PartText aReadText, TVsk6PartText aWriteText,
                                            int aSaveRank, int aClearRank, int aFreeRank) {
    return WithAtStartTag(RootPart<M>(aElement, aReadText, aWriteText, aSaveRank, aClearRank, aFreeRank),
                          [](Tvsk6Dataobject &r) { (r.*M)->CheckIds(); });
}

// The casts are unchecked: a node that is not a list is taken for an object. RootPart keeps to
// this by creating parts of these two kinds.
void ClearNode(TVskxNode &aNode, bool InitData) {
    if (aNode.IsCatalogueList())
        static_cast<TCustomVskxObjectList &>(aNode).ClearData(InitData);
    else
        static_cast<TCustomVskxObject &>(aNode).ClearData(InitData);
}

void SaveNode(const TVskxNode &aNode, TVskxXmlWriter &aWriter) {
    if (aNode.IsCatalogueList())
        static_cast<const TCustomVskxObjectList &>(aNode).SaveToXmlStream(aWriter);
    else
        static_cast<const TCustomVskxObject &>(aNode).SaveToXmlStream(aWriter);
}

// The rows ordered by one of the ranks (rows with rank 0 left out).
std::vector<const Tvsk6Dataobject::TPart *> PartsBy(const std::vector<Tvsk6Dataobject::TPart> &aParts,
                                                    int Tvsk6Dataobject::TPart::*aRank) {
    // The pointers refer to rows of the vector passed in, so that vector must outlive the result
    // and stay unchanged. The static table from Parts() meets this.
    std::vector<const Tvsk6Dataobject::TPart *> order;
    for (const auto &part : aParts)
        if (part.*aRank > 0) order.push_back(&part);
    // Rows of equal rank keep their table order. By SaveRank, for example, DAL is fourth in the
    // table but has rank 7, so it moves behind OOTI (4), OOO (5) and OORL (6) and is written
    // seventh.
    std::stable_sort(order.begin(), order.end(), [&](auto *a, auto *b) { return a->*aRank < b->*aRank; });
    return order;
}

} // namespace

// The parts in creation order. Ranks follow the whole catalogue's orders, so
// parts added later slot in by their numbers:
//   save:  BezVorg 1, DPGL 2, DEGL 3, OOTI 4, OOO 5, OORL 6, DAL 7, MAEIL 8,
//          COCOLI 9, FOGRL 10, LEGRL 11, OPGRL 12, GG7L 13, DPBL 14, GLL 15,
//          DBL 16, KOL 17, DVL 18, PC 19, DFLG 20, HKKBD 21, HKKBSIMPLE 22,
//          LBBL 23, PROT 24, COSUBGL 25, COSUBBL 26, COSUBFL 27, XFDF 28,
//          CONOGTL 29, COTRL 30 (power templates are not stored)
//   clear: OORL 1, DAL 2, DPBL 3, GLL 4, GG7L 5, DBL 6, KOL 7, DVL 8, PC 9,
//          LBBL 10, DFLG 11, HKKBD 12, PROT 13, BezVorg 14, DPGL 15, DEGL 16,
//          COSUBGL 17, COSUBBL 18, COSUBFL 19, OOTI 20, COTRL 21, CONOGTL 22,
//          HKKBSIMPLE 23, XFDF 24, power templates 26, MAEIL 27, COCOLI 28,
//          FOGRL 29, LEGRL 30, OPGRL 31, OOO 32
//   free:  XFDF 1, FOGRL 2, LEGRL 3, OPGRL 4, COCOLI 5, MAEIL 6, power
//          templates 7, HKKBSIMPLE 8, COTRL 9, CONOGTL 10, OOTI 11, COSUBFL 12,
//          COSUBGL 13, COSUBBL 14, DVL 15, GG7L 16, GLL 17, DAL 18, DPBL 19,
//          DBL 20, KOL 21, PC 22, LBBL 23, DFLG 24, HKKBD 25, PROT 26, DPGL 27,
//          DEGL 28, BezVorg 29, OOO 30, OORL 31
// Creation order: BezVorg, DPGL, DEGL, DAL, DPBL, GLL, GG7L, DBL, KOL, DVL, PC,
// LBBL, DFLG, HKKBD, PROT, COSUBGL, COSUBBL, COSUBFL, OOTI, CONOGTL, COTRL,
// HKKBSIMPLE, XFDF, power templates, MAEIL, COCOLI, FOGRL, LEGRL, OPGRL, OOO, OORL.
const std::vector<Tvsk6Dataobject::TPart> &Tvsk6Dataobject::Parts() {
    using R = Tvsk6Dataobject;
    // Built once, at the first call, and shared by all roots. The position of a row decides
    // creation order; its three closing numbers are the save, clear and free ranks. A new part
    // needs all three, and a save rank above 0 if it is to be stored and read.
    static const std::vector<TPart> parts = {
        RootPart<&R::fBezeichnungsvorgaben>("BezVorg", Lng(vsk6Lng000_LadenVonBezeichnungsvorgaben),
                                            Lng(vsk6Lng000_BezeichnungsvorgabenWerdenGeschrieben), 1, 14, 29),
        RootPart<&R::fProduktgruppenListe>("DPGL", Lng(vsk6Lng000_LadenVonProduktgruppen),
                                           Lng(vsk6Lng000_ProduktgruppenWerdenGeschrieben), 2, 15, 27),
        RootPart<&R::fExportgruppenListe>("DEGL", Lng(vsk6Lng000_LadenVonExportgruppen),
                                          Lng(vsk6Lng000_ExportgruppenWerdenGeschrieben), 3, 16, 28),
        RootPart<&R::fAdressliste>("DAL", Lng(vsk6Lng000_LadenVonAdressen),
                                   Lng(vsk6Lng000_AdressenwerdenGEschrieben), 7, 2, 18),
        RootPart<&R::fPreisbezeichnungsliste>("DPBL", Lng(vsk6Lng000_LadenVonPreisbezeichnungen),
                                              Lng(vsk6Lng000_PreisbezeichnungenwerdenGEschrieben), 14, 3, 19),
        WithAtStartTag(RootPart<&R::fGlasliste>("GLL", Lng(vsk6Lng000_LadenVonGlaesern),
                                                Lng(vsk6Lng000_GlasdatenwerdenGEschrieben), 15, 4, 17),
                       // Lenses read before the focal groups find the default groups.
                       [](Tvsk6Dataobject &r) {
                           // The test for an empty list protects groups that are already there.
                           // WriteXml puts FOGRL (rank 10) before GLL (rank 15), so in a file in
                           // that order the groups have been read by now and are kept.
                           if (r.FocalGroupList().Count() == 0) r.FocalGroupList().ClearData(true);
                       }),
        RootPart<&R::fGlasGeometrieListeRK7>("GG7L", Fix("Laden von Glasgeometrien"),
                                             Fix("Glasgeometrien werden geschrieben"), 13, 5, 16),
        RootPart<&R::fBeschichtungsliste>("DBL", Lng(vsk6Lng000_LadenVonBeschichtungen),
                                          Lng(vsk6Lng000_BeschichtungenwerdenGEschrieben), 16, 6, 20),
        RootPart<&R::fKombinationsListe>("KOL", Lng(vsk6Lng000_LadenVonkombinationen),
                                         Lng(vsk6Lng000_KombinationenwerdenGEschrieben), 17, 7, 21),
        RootPart<&R::fVariableliste>("DVL", Lng(vsk6Lng000_LadenVonVariablen),
                                     Lng(vsk6Lng000_VariablenwerdenGEschrieben), 18, 8, 15),
        RootPart<&R::fPrismenCylinder>("PC", Lng(vsk6Lng000_LadenVonPrizyl), Lng(vsk6Lng000_PriZylwerdenGEschrieben), 19,
                                       9, 22),
        RootPart<&R::fLieferbereichsListe>("LBBL", Lng(vsk6Lng000_LadenVonLieferbereichen),
                                           Lng(vsk6Lng000_LieferbereichewerdenGEschrieben), 23, 10, 23),
        RootPart<&R::fFormelListe>("DFLG", Lng(vsk6Lng000_LadenVonFormeln), Lng(vsk6Lng000_FormelnwerdenGEschrieben), 20,
                                   11, 24),
        RootPart<&R::fFormelHKKB>("HKKBD", Lng(vsk6Lng000_LadenVonFormeln), Lng(vsk6Lng000_FormelnwerdenGEschrieben), 21,
                                  12, 25),
        RootPart<&R::fProtokollListe>("PROT", Lng(vsk6Lng000_LadenVonProtokoll),
                                      Lng(vsk6Lng000_ProtokollwerdenGEschrieben), 24, 13, 26),
        RootPart<&R::fCodeSubstGlasList>("COSUBGL", Lng(vsk6Lng000_LadenVonCodeSubstGlas),
                                         Lng(vsk6Lng000_CodersubstSchreiben), 25, 17, 13),
        RootPart<&R::fCodeSubstBeschList>("COSUBBL", Lng(vsk6Lng000_LadenVonCodeSubstBesch),
                                          Lng(vsk6Lng000_CodersubstSchreiben), 26, 18, 14),
        RootPart<&R::fCodeSubstFarbeList>("COSUBFL", Fix("Laden von CodesSubstFarbe"),
                                          Lng(vsk6Lng000_CodersubstSchreiben), 27, 19, 12),
        RootPart<&R::fOrderOptionsNames>("OOTI", Fix("Laden Orderoptions-Titel"), Fix("OrderOptionNmes"), 4, 20, 11),
        RootPart<&R::fCombinationNodeContainerTemplates>("CONOGTL", Fix("Laden Combination-Templates"),
                                                          Lng(vsk6Lng000_CodersubstSchreiben), 29, 22, 10),
        RootPart<&R::fCombinationTreeList>("COTRL", Fix("Laden Combination-Trees"), Lng(vsk6Lng000_CodersubstSchreiben),
                                           30, 21, 9),
        RootPart<&R::fFormelHkkbSimple>("HKKBSIMPLE", Lng(vsk6Lng000_LadenVonFormeln),
                                        Lng(vsk6Lng000_FormelnwerdenGEschrieben), 22, 23, 8),
        RootPart<&R::fXFDF>("XFDF", Fix("Laden von XFDF"), Lng(vsk6Lng000_CodersubstSchreiben), 28, 24, 1),
        RootPart<&R::fWirkungsTemplates>("WITMPL", {}, {}, 0, 26, 7),
        RootPartWithCheckIds<&R::fMaterialEigenschaftliste>("MAEIL", Fix("Laden von Materialeigenschaften"),
                                                              Fix("Materialeigenschaften werden geschrieben"), 8, 27, 6),
        RootPartWithCheckIds<&R::fCountryGroupList>("COCOLI", Fix("Laden von Ländergruppen"),
                                                      Fix("Ländergruppen werden geschrieben"), 9, 28, 5),
        RootPartWithCheckIds<&R::fFocalGroupList>("FOGRL", Fix("Laden von Focalgroups"),
                                                    Fix("Focalgroups werden geschrieben"), 10, 29, 2),
        RootPartWithCheckIds<&R::fLensGroupList>("LEGRL", Fix("Laden von Lensgroups"), Fix("Lensgroups werden geschrieben"),
                                                   11, 30, 3),
        RootPartWithCheckIds<&R::fOptionGroupList>("OPGRL", Fix("Laden von OptionGroups"),
                                                     Fix("OptionGroups werden geschrieben"), 12, 31, 4),
        RootPart<&R::fOrderOptionData>("OOO", Fix("Laden Orderoptions"), Fix("OrderOptionData"), 5, 32, 30),
        RootPart<&R::fOrderOptionRanges>("OORL", Fix("Laden OrderoptionRanges"), Fix("OrderOptionRanges"), 6, 1, 31),
    };
    return parts;
}

TVskxNode *Tvsk6Dataobject::PartNode(const TPart &aPart) const { return aPart.Get(*this); }

// The dictionary is made in the initialiser list because the parts created in the body are
// registered in it. The root itself has neither a root nor a parent above it.
Tvsk6Dataobject::Tvsk6Dataobject()
    : TVskxNode(nullptr, nullptr), fObjectDict(std::make_unique<TvskxObjectDictionary>()),
      fTemplateGuids(std::make_unique<TVskxTemplateGuids>()) {
    for (const TPart &part : Parts()) part.Create(*this);
    // The helpers are given this root and are not exchanged by TakeOver, so they stay with the
    // root they were built for while the parts beneath it change.
    fMaterialEigenschaftFocalGroupHelper = std::make_unique<TvskxMaterialEigenschaftFocalGroupHelper>(this);
    fMaterialFocalGroupHelper = std::make_unique<TvskxMaterialFocalGroupHelper>(this);
    fCombinationHelper = std::make_unique<TVskxDataCombinationHelper>(this);
}

Tvsk6Dataobject::~Tvsk6Dataobject() {
    // The count has to be taken now; once the parts are gone it would no longer tell how large the
    // catalogue was.
    const bool large = fObjectDict->RegisteredObjects() >= kReleaseFreedMemoryObjects;
    // The parts go before the dictionary they are registered in.
    for (const TPart *part : PartsBy(Parts(), &TPart::FreeRank)) part->Free(*this);
    // Runs after the parts have been freed, but before the remaining members, the dictionary among
    // them, are destroyed.
    if (large) ReleaseFreedMemory();
}

// The notification goes out for both values, while the revision rises only for true. The save and
// load methods write fDataChanged directly, so clearing the flag there neither notifies nor counts
// as a revision.
void Tvsk6Dataobject::SetDataChanged(bool aValue) {
    fDataChanged = aValue;
    if (aValue) ++fRevision;
    if (fvsk6Notify) fvsk6Notify(this, nftDatachanged);
}

// Without a callback the text is dropped, so callers need no check of their own.
void Tvsk6Dataobject::Vsk6InfoString(const QString &aInfo) {
    if (fvsk6InfoString) fvsk6InfoString(this, aInfo);
}

// ---------------------------------------------------------------- clearing

void Tvsk6Dataobject::ClearData(bool InitData) {
    // Clears contents only: the part objects stay in place and their pointers remain valid.
    // InitData is passed on to the parts. The data-changed flag and the version details of the
    // last loaded file are left alone.
    TVskxBusyScope busy;
    ++fRevision;
    fPreferredKatalogFormat = lkfSf6;
    // Follows the clear ranks and not the table, so the order-option ranges (rank 1) are emptied
    // first and the order-option data (rank 32) last.
    for (const TPart *part : PartsBy(Parts(), &TPart::ClearRank)) ClearNode(*PartNode(*part), InitData);
    fNotizen.clear();
    fPricelistChanges.clear();
    // Comes after the loop so that the renumbering sees the initial contents of all parts. A load
    // clears with false and skips it.
    if (InitData) ObjectDict().ReNumObjectIds();
}

// Removes the id wherever lenses, coatings, addresses and formula groups refer to it. The
// designation itself is not deleted here, so the caller has to do that separately.
void Tvsk6Dataobject::DeletePreisbezeichnungReferences(int aPreisbezeichnungsId) {
    ++fRevision;
    Tvsk6DataAdressliste &adressen = Adressliste();
    for (int i = 0; i < adressen.Count(); ++i) adressen.Items(i)->DeletePreisbezeichnungId(aPreisbezeichnungsId);
    Beschichtungsliste().DeletePreisBezeichnung(aPreisbezeichnungsId);
    Glasliste().DeletePreisBezeichnung(aPreisbezeichnungsId);
    // Local formulas that read the designation and formula groups fed by it or computing it forget it.
    Glasliste().DeletePreisbezeichnungFormelReferences(aPreisbezeichnungsId);
    Beschichtungsliste().DeletePreisbezeichnungFormelReferences(aPreisbezeichnungsId);
    Tvsk6DataFormelGruppeListe &formeln = FormelListe();
    for (int i = 0; i < formeln.Count(); ++i) {
        Tvsk6DataFormelGruppe *gruppe = formeln.Items(i);
        // Zero marks "no designation". The two tests are independent because a group may name the
        // id in both places: for id 7, a group with source 7 and automatic assignment 9 ends with
        // 0 and 9, one with 7 and 7 ends with 0 and 0.
        if (gruppe->QuellePreisID() == aPreisbezeichnungsId) gruppe->SetQuellePreisID(0);
        if (gruppe->AutoZuweisungPreisID() == aPreisbezeichnungsId) gruppe->SetAutoZuweisungPreisID(0);
    }
}

// ---------------------------------------------------------------- writing

void Tvsk6Dataobject::WriteXml(TVskxXmlWriter &aWriter) {
    // Checked before the first tag, so a missing version leaves the writer untouched. The method
    // does not reset the data-changed flag; its callers do that once their output has succeeded.
    if (fProgrammVersion.isEmpty())
        RaiseJxError(QStringLiteral("Tvsk6Dataobject.SaveToXmlStream"), QStringLiteral("Programmversion wurde nicht gesetzt"));
    aWriter.StartTag("JxVskData");
    aWriter.Text("PROGRAMMVERSION", fProgrammVersion, true);
    // LoadFromXMLStream compares this number with its own kVsk6FileFormat to notice a file from a
    // newer editor.
    aWriter.Int("VSKFileFormat", kVsk6FileFormat, false);
    aWriter.Text("PREFFORMAT", TvskxPreferredKatalogFormatHelper::XMLStringFromType(fPreferredKatalogFormat), true);
    // Written ahead of the parts, so a reader knows the last id given out before it meets the
    // first object.
    aWriter.Int("LOID", ObjectDict().LastObjectId(), false);
    aWriter.Text("NOTE", LinesToText(fNotizen), true);
    aWriter.Text("PLCH", LinesToText(fPricelistChanges), true);
    aWriter.Bool("TEDA", fHasMakerSpecificData, true, TVskxBoolForm::Digit);
    // Lenses and coatings name their ranges by id.
    OrderOptionRanges().CheckIds();
    // Points to the write text announced last. Only neighbours in save order are merged: DFLG,
    // HKKBD and HKKBSIMPLE (ranks 20 to 22) share one text and give one message, and so do the six
    // parts from COSUBGL to COTRL (ranks 25 to 30).
    const TVsk6PartText *group = nullptr;
    for (const TPart *part : PartsBy(Parts(), &TPart::SaveRank)) {
        if (!group || !(*group == part->WriteText)) {
            group = &part->WriteText;
            Vsk6InfoString(group->Text());
        }
        SaveNode(*PartNode(*part), aWriter);
    }
    Vsk6InfoString(LanguageText(vsk6Lng000_Fertig));
    aWriter.EndTag("JxVskData");
}

// Leaves the data-changed flag alone, so the file savers can hold on to it until the bytes have
// reached the disk.
QByteArray Tvsk6Dataobject::WriteXmlBytes() {
    TVskxXmlWriter writer;
    WriteXml(writer);
    return writer.TakeData();
}

void Tvsk6Dataobject::SaveToXmlStream(TVskxXmlWriter &aWriter) {
    WriteXml(aWriter);
    fDataChanged = false;
}

QByteArray Tvsk6Dataobject::SaveToXmlBytes() {
    QByteArray bytes = WriteXmlBytes();
    fDataChanged = false;
    return bytes;
}

// If building the document or writing the file throws, the last line is not reached and the
// catalogue still counts as changed.
void Tvsk6Dataobject::SaveToXMLFile(const QString &aFilename) {
    jxWriteFileWhole(aFilename, WriteXmlBytes());
    fDataChanged = false;
}

void Tvsk6Dataobject::SaveToXMLZIPFile(const QString &aFilename) {
    // The whole document is built in memory first, so an error while writing the XML happens
    // before the archive is opened.
    QByteArray bytes = WriteXmlBytes();
    // The buffer reads straight from bytes without a copy, so bytes must stay alive and unchanged
    // until AddFile returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // A failure is reported by the return value and turned into an exception here, which also
    // keeps the data-changed flag set.
    if (!TjxZipFile::AddFile(aFilename, buffer, kZipMember))
        throw EInOutError(QStringLiteral("\"") + kZipMember + QStringLiteral("\" kann nicht in \"") + aFilename +
                          QStringLiteral("\" geschrieben werden"));
    fDataChanged = false;
}

// ---------------------------------------------------------------- reading

void Tvsk6Dataobject::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // Called for the child elements of the root element. Parts are tried first, then the header
    // fields; a name found in neither table is left without being read or handed on. Since each
    // tag is looked up afresh, the order of elements in the file is free as far as this lookup
    // goes.
    for (const TPart &part : Parts()) {
        if (!part.IsStored() || !SameTextAscii(aElement, QLatin1String(part.Element))) continue;
        // Must precede HandOver, because the hook prepares things the part's own reading depends
        // on, such as the default focal groups for the lenses.
        if (part.AtStartTag) part.AtStartTag(*this);
        aReader.HandOver(*PartNode(part));
        Vsk6InfoString(part.ReadText.Text());
        return;
    }
    // The enumerators link the names in the table to the switch below; a new header field needs an
    // entry in all three places and a matching line in WriteXml.
    enum THeader { hLoid, hNote, hVersion, hFormat, hPrefFormat, hPlch, hTeda };
    static const struct {
        const char *Name;
        THeader Header;
    } headers[] = {{"LOID", hLoid},        {"NOTE", hNote},         {"PROGRAMMVERSION", hVersion},
                   {"VSKFileFormat", hFormat}, {"PREFFORMAT", hPrefFormat}, {"PLCH", hPlch},
                   {"TEDA", hTeda}};
    for (const auto &header : headers) {
        if (!SameTextAscii(aElement, QLatin1String(header.Name))) continue;
        QString text;
        // Without a text the field keeps the value it had, and no progress message is sent.
        if (!aReader.ReadText(text)) return;
        Vsk6InfoString(QStringLiteral("Stammdaten laden"));
        switch (header.Header) {
        case hLoid: {
            // Strict on purpose of the ids: text that is no whole number, an empty one included,
            // raises and ends the load. In LoadFromXMLStream this happens before TakeOver, so the
            // live catalogue stays as it was.
            bool ok = false;
            const qint64 id = text.toLongLong(&ok);
            if (!ok) throw EConvertError(QLatin1Char('\'') + text + QStringLiteral("' ist kein gültiger Integerwert"));
            ObjectDict().SetLastObjectId(id);
            break;
        }
        case hNote: fNotizen = SplitLines(text); break;
        case hVersion: fLoadedVskFileProgrammVersion = text; break;
        case hFormat: fLoadedVskFileVersion = SafeStrToInt(text); break;
        case hPrefFormat: fPreferredKatalogFormat = TvskxPreferredKatalogFormatHelper::TypeFromXMLString(text); break;
        case hPlch: fPricelistChanges = SplitLines(text); break;
        // Anything above zero counts as true; WriteXml stores the flag as a digit.
        case hTeda: fHasMakerSpecificData = SafeStrToInt(text) > 0; break;
        }
        return;
    }
}

// Fills this root directly and does not clear it first. LoadFromXMLStream therefore calls it on a
// fresh root, where an exception halfway through costs nothing.
void Tvsk6Dataobject::ReadXml(const QByteArray &aStream) {
    ++fRevision;
    TVskxXmlReader reader(aStream);
    // A cut-off document raises in the scanner ("Dokument endet in offenen Elementen").
    if (!reader.ReadElement(*this))
        throw EReadError(QStringLiteral("Die Datei enthält keine Katalogdaten (Element \"JxVskData\" fehlt)."));
}

// Runs on the freshly loaded root: the file's version comes from its PROGRAMMVERSION element, the
// editor's own from the copy made in LoadFromXMLStream. Any answer other than OK counts as
// cancelling.
bool Tvsk6Dataobject::AskLoadNewerFormat() const {
    const auto standard = [](TjxLanguageItems_Standard aItem) {
        return jxLanguageObjectStandard().LanguageItemValueFromType(aItem);
    };
    const QString crlf = QStringLiteral("\r\n");
    const QString text =
        QStringLiteral("Sie haben eine VSK-Datei geöffnet, die mit einem neueren Editor (") +
        fLoadedVskFileProgrammVersion + QStringLiteral(") geschrieben wurde.") + crlf + crlf +
        QStringLiteral("Wenn Sie mit Ihrem jetzigen Editor (") + fProgrammVersion +
        QStringLiteral(") diese Datei weiter bearbeiten droht Datenverlust!") + crlf + crlf +
        QStringLiteral("  * Drücken Sie \"") + standard(jxLng_OK) +
        QStringLiteral("\", damit der Ladevorgang zuende geführt wird.") + crlf + QStringLiteral("  * Drücken Sie \"") +
        standard(jxLng_Abbrechen) + QStringLiteral("\", um den Ladevorgang abzubrechen.");
    return MsgOkCancel(text) == mrOk;
}

void Tvsk6Dataobject::LoadFromXMLStream(const QByteArray &aStream) {
    // The catalogue is read into a fresh root and taken over only when it was
    // read completely, so that a failed load leaves this one as it was.
    auto loaded = std::make_unique<Tvsk6Dataobject>();
    // The version is needed for the question about newer formats, the callback for progress
    // messages. The notification callback is not copied, so changes inside the temporary root are
    // not reported through it.
    loaded->fProgrammVersion = fProgrammVersion;
    loaded->fvsk6InfoString = fvsk6InfoString;
    bool goOn = true;
    {
        // The inner block ends the scope before TakeOver. Its destructor switches raising on
        // duplicate ids back on in the loaded root's dictionary, and that dictionary belongs to
        // this root after the swap.
        TLoadingScope loading(*loaded);
        // Passing false leaves out the initial data and the renumbering, so that the objects come
        // from the file with their stored ids.
        loaded->ClearData(false);
        loaded->ReadXml(aStream);
        loaded->AfterLoad();
        // A file of the same or an older format is accepted without a question. The answer is only
        // noted here and acted on after the swap.
        if (loaded->fLoadedVskFileVersion > kVsk6FileFormat) goOn = loaded->AskLoadNewerFormat();
    }
    // Has to be read before TakeOver, because afterwards ObjectDict() is the dictionary that came
    // with the loaded catalogue.
    const qint64 lastObjectId = ObjectDict().LastObjectId();
    TakeOver(*loaded);
    ObjectDict().SetLastObjectId(lastObjectId); // a load never lowers the last id
    loaded.reset();                             // the previous catalogue
    // Cancelling does not bring the former catalogue back, as it was released one line earlier;
    // this root ends up with the initial data instead.
    if (!goOn) ClearData(true);
    fDataChanged = false;
}

void Tvsk6Dataobject::LoadFromXMLFile(const QString &aFilename) {
    QFile file(aFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Die Datei \"") + aFilename +
                          QStringLiteral("\" kann nicht geöffnet werden: ") + FileErrorText(file));
    LoadFromXMLStream(file.readAll());
}

// False means the member could not be extracted, and the catalogue is then untouched. Errors in
// the XML itself are not reported this way but come through as exceptions.
bool Tvsk6Dataobject::LoadFromXMLZIPFile(const QString &aFilename) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    if (!TjxZipFile::ExtractFile(aFilename, kZipMember, buffer)) return false;
    // data() returns the buffer's whole content wherever its read position stands, so no rewind is
    // needed after extracting.
    LoadFromXMLStream(buffer.data());
    return true;
}

namespace {
// Points every node of the tree under aNode at aRoot.
void SetRootOfTree(TVskxNode &aNode, Tvsk6Dataobject *aRoot, void (*aSet)(TVskxNode &, Tvsk6Dataobject *)) {
    // The node is set before its kind is examined, so one that is neither object nor list is still
    // covered; it simply has nothing to descend into.
    aSet(aNode, aRoot);
    if (aNode.IsCatalogueObject()) {
        const auto &object = static_cast<TCustomVskxObject &>(aNode);
        for (TCustomVskxObject *child : object.ChildObjects()) SetRootOfTree(*child, aRoot, aSet);
        for (TCustomVskxObjectList *child : object.ChildLists()) SetRootOfTree(*child, aRoot, aSet);
    } else if (aNode.IsCatalogueList()) {
        const auto &list = static_cast<TCustomVskxObjectList &>(aNode);
        for (int i = 0; i < list.Count(); ++i) {
            // Most items (price rows by the million) have nothing below them.
            TCustomVskxObject &item = *list.vsk6Object(i);
            // Setting a childless item directly saves the recursive call with its kind tests and
            // child lists.
            if (!item.HasChildren())
                aSet(item, aRoot);
            else
                SetRootOfTree(item, aRoot, aSet);
        }
    }
}
} // namespace

// Exchanges the contents of two roots by swapping pointers, so catalogue objects keep their
// addresses. Program version, callbacks, helpers and data-changed flag are not exchanged. Both
// revisions rise because both roots now show different data.
void Tvsk6Dataobject::TakeOver(Tvsk6Dataobject &aOther) {
    ++fRevision;
    ++aOther.fRevision;
    // The dictionary has to travel with the parts, since it is where their objects are registered.
    std::swap(fObjectDict, aOther.fObjectDict);
    std::swap(fTemplateGuids, aOther.fTemplateGuids);
    for (const TPart &part : Parts()) part.Swap(*this, aOther);
    std::swap(fNotizen, aOther.fNotizen);
    std::swap(fPricelistChanges, aOther.fPricelistChanges);
    std::swap(fHasMakerSpecificData, aOther.fHasMakerSpecificData);
    std::swap(fPreferredKatalogFormat, aOther.fPreferredKatalogFormat);
    std::swap(fLoadedVskFileProgrammVersion, aOther.fLoadedVskFileProgrammVersion);
    std::swap(fLoadedVskFileVersion, aOther.fLoadedVskFileVersion);
    // Defined inside the member function, where fRoot can be reached, and passed to the free
    // function as a parameter.
    const auto setRoot = [](TVskxNode &aNode, Tvsk6Dataobject *aRoot) { aNode.fRoot = aRoot; };
    // Both sides need the walk. The parts received here still name aOther, which LoadFromXMLStream
    // destroys soon after, and the parts given away still name this root.
    for (Tvsk6Dataobject *root : {this, &aOther})
        for (const TPart &part : Parts()) {
            TVskxNode *node = root->PartNode(part);
            SetRootOfTree(*node, root, setRoot);
            // Only the top node of a part has the root as its parent; parents further down moved
            // along with the tree and stay correct.
            node->fParent = root;
        }
    // Objects registered in a root outside its parts (made by a caller with
    // the root as parent) stay with their root: they move to its new dictionary.
    for (TCustomVskxObject *object : aOther.ObjectDict().ObjectsById()) {
        // Works only after the walk above: objects of the exchanged parts now name aOther, so one
        // in its dictionary that still names this root must lie outside the parts.
        if (object->Rootvsk6Dataobject() != this) continue;
        aOther.ObjectDict().Remove(object);
        // An object moved over may carry an id the loaded catalogue also uses, so raising is
        // switched off for the insertion. The former setting is restored instead of assuming it
        // was on.
        const bool raise = ObjectDict().RaiseOnDuplicateObjectId();
        ObjectDict().SetRaiseOnDuplicateObjectId(false);
        ObjectDict().AddOrUpdate(object);
        ObjectDict().SetRaiseOnDuplicateObjectId(raise);
    }
}

// ---------------------------------------------------------------- repairs

void Tvsk6Dataobject::AfterLoad() {
    // The whole catalogue's repairs run in this order: order-option data's
    // invalid id assignments, the prism and cylinder coatings, the ids of the
    // focal, lens and option groups, the lenses' SF6 data, the old-version
    // corrections, the country groups' ids, the power templates, duplicate
    // coating prices, the coatings' RK7 price-group matchings, the order-option
    // groups' ids, the products' range assignments, the order-option ranges.
    Vsk6InfoString(QStringLiteral("Daten ordnen"));
    // LoadFromXMLStream calls this inside the loading scope and before TakeOver, so the repairs
    // act on the temporary root and an exception among them leaves the live catalogue unchanged.
    OrderOptionData().RemoveUnvalidIdAssignments();
    Beschichtungsliste().CreatePrismaCylinder(false);
    // The call at a list's start tag reaches only items present before its element is read; those
    // that came from the file without an id are dealt with here. The same holds for the other
    // lists built with RootPartWithCheckIds.
    FocalGroupList().CheckIds();
    LensGroupList().CheckIds();
    OptionGroupList().CheckIds();
    // Material properties read without id get theirs before lenses are matched to them.
    MaterialEigenschaftliste().CheckIds();
    Glasliste().ReorgSF6Data();
    SFOldVersionKorrektur();
    CountryGroupList().CheckIds();
    WirkungsTemplates().CreateData();
    Beschichtungsliste().CheckDoppelteBeschichtungspreise();
    Beschichtungsliste().ReorgToRK7OptionPriceGroupMatching();
    OrderOptionData().Groups().CheckIds();
    OrderOptionRanges().ResolveLoadedAssignments();
    OrderOptionRanges().ReorgSF6DataToRK7();
    OrderOptionRanges().CheckOrderOptions();
    // WriteXml repeats this call before saving, which covers ranges added after the load.
    OrderOptionRanges().CheckIds();
}

void Tvsk6Dataobject::SFOldVersionKorrektur() { Glasliste().SFOldVersionKorrektur(); }

// ---------------------------------------------------------------- loading scope

Tvsk6Dataobject::TLoadingScope::TLoadingScope(Tvsk6Dataobject &aRoot) : fRoot(aRoot) {
    // The scope keeps a reference, so the root must outlive it. With raising switched off, an id
    // met twice during the load does not end it with an exception.
    fRoot.fIsLoading = true;
    fRoot.ObjectDict().SetRaiseOnDuplicateObjectId(false);
}

// Also runs when reading throws, so the loading state cannot remain set. It writes fixed values
// and not the earlier ones, so two scopes should not be nested on one root.
Tvsk6Dataobject::TLoadingScope::~TLoadingScope() {
    // Changes made while reading and repairing are part of the load and do not count as unsaved
    // edits.
    fRoot.fDataChanged = false;
    fRoot.ObjectDict().SetRaiseOnDuplicateObjectId(true);
    fRoot.fIsLoading = false;
}
