#pragma once
// Tvsk6Dataobject: the root of one catalogue. It is no catalogue object
// itself; it owns the object id dictionary (created first, freed last), the
// template GUIDs of its catalogue and the catalogue's parts, writes and reads
// the whole catalogue as one XML document and tells its owner about progress
// and changes.
//
// The parts are held as one table (dataobject.cpp, Parts()): each row names a
// part's element, its progress texts and its ranks in the save, clear and
// free order; the table's own order is the creation order, which decides the
// parts' ids. Saving, reading, ClearData, taking over a loaded catalogue and
// destruction all walk the table. Adding a part is one VSK6_ROOT_PART line
// below, one row in the table and the part's class.

#include "catalogue/model/objectdictionary.h"
#include "catalogue/model/templateguids.h"
#include "catalogue/model/vskxnode.h"

#include "catalogue/types/adresscode.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TCustomVskxObject;
class Tvsk6DataAdresse;
class Tvsk6DataAdressliste;
class Tvsk6DataBeschichtungsliste;
class Tvsk6DataBezeichnungsvorgaben;
class Tvsk6DataCodeSubstBeschList;
class Tvsk6DataCodeSubstFarbeList;
class Tvsk6DataCodeSubstGlasList;
class Tvsk6DataOrderOptionsNames;
class TvskxDataOrderOptionData;
class TvskxDataOrderOptionRangeList;
class Tvsk6DataExportgruppenliste;
class Tvsk6DataFormelGruppeListe;
class Tvsk6DataFormelHKKB;
class Tvsk6DataFormelHkkbSimple;
class Tvsk6DataGlasliste;
class Tvsk6DataPreisbezeichnungsliste;
class Tvsk6DataProduktgruppenliste;
class Tvsk6DataProtokollliste;
class Tvsk6DataLieferbereichsbezeichnungsliste;
class Tvsk6DataPrismenCylinder;
class Tvsk6DataVariableliste;
class Tvsk6DataXFDF;
class TvskxDataCountryGroupList;
class Tvsk7DataGlasGeometrieListe;
class TvskxDataFocalGroupList;
class TvskxDataLensGroupList;
class TvskxDataMaterialEigenschaftliste;
class TvskxDataOptionGroupList;
class TvskxMaterialEigenschaftFocalGroupHelper;
class TvskxMaterialFocalGroupHelper;
class TvskxWirkungsTemplates;
class Tvsk6DataKombinationsListe;
class Tvsk7DataCombinationNodeGroupTemplateList;
class Tvsk7DataCombinationTreeList;
class TVskxDataCombinationHelper;

enum Tvsk6NotifyType : unsigned char { nftDatachanged };

// The catalogue XML form this program writes ("VSKFileFormat").
inline constexpr int kVsk6FileFormat = 1002;

// One owned part of the root: the member f<Name> and the accessor <Name>().
#define VSK6_ROOT_PART(Type, Name)                                             \
public:                                                                        \
    Type &Name() const { return *f##Name; }                                    \
                                                                               \
private:                                                                       \
    std::unique_ptr<Type> f##Name;

class Tvsk6Dataobject : public TVskxNode {
    JX_CLASS(Tvsk6Dataobject, TVskxNode)
    VSKX_XML_TAGNAME("JxVskData")
public:
    using Tvsk6Notify = std::function<void(Tvsk6Dataobject *Sender, Tvsk6NotifyType avsk6NotifyType)>;
    using Tvsk6InfoString = std::function<void(Tvsk6Dataobject *Sender, const QString &aInfo)>;
    using TFillAllPossibleKombiStatus = std::function<void(
        Tvsk6Dataobject *Sender, const QString &aGlasEdv, int aGlasMoeglichKombinationen,
        int aGlasMoeglichKombinationenIndex, int aGlasLieferbareKombinationen, int aGesamtMoeglichKombinationen,
        int aGesamtMoeglichKombinationenIndex, int aGesamtLieferbareKombinationen)>;

    // The dictionary first, then the parts in the table's order; nothing is
    // cleared with InitData (each part holds its ClearData(False) defaults).
    Tvsk6Dataobject();
    // The parts in the free order, then the dictionary.
    ~Tvsk6Dataobject() override;

    TvskxObjectDictionary &ObjectDict() const { return *fObjectDict; }
    TVskxTemplateGuids &TemplateGuids() { return *fTemplateGuids; }
    // True while a whole catalogue is read: objects then take the ids stored in it.
    bool IsLoading() const { return fIsLoading; }
    // The price objects whose price is being computed (not owned): the
    // recursion guard of the price calculations.
    std::vector<const TCustomVskxObject *> &RekursionsListe() { return fRekursionsListe; }

    // --- header values
    QStringList &Notizen() { return fNotizen; }
    const QStringList &Notizen() const { return fNotizen; }
    QStringList &PricelistChanges() { return fPricelistChanges; }
    const QStringList &PricelistChanges() const { return fPricelistChanges; }
    TvskxPreferredKatalogFormatEnum PreferredKatalogFormat() const { return fPreferredKatalogFormat; }
    void SetPreferredKatalogFormat(TvskxPreferredKatalogFormatEnum aValue) { fPreferredKatalogFormat = aValue; }
    // The version text of the program that saves; must be set before a save.
    const QString &ProgrammVersion() const { return fProgrammVersion; }
    void SetProgrammVersion(const QString &aValue) { fProgrammVersion = aValue; }
    bool HasMakerSpecificData() const { return fHasMakerSpecificData; }
    void SetHasMakerSpecificData(bool aValue) { fHasMakerSpecificData = aValue; }
    // The program version and the file-format number read from the last loaded file.
    const QString &LoadedVskFileProgrammVersion() const { return fLoadedVskFileProgrammVersion; }
    int LoadedVskFileVersion() const { return fLoadedVskFileVersion; }

    // Counts the changes of the catalogue as a whole: taken over from
    // another (a load, an SF6 import), cleared, read from XML, a price
    // designation removed, marked changed. The document counts its catalogue
    // by it: the catalogue's own content is too large to compare.
    quint64 Revision() const { return fRevision; }

    // --- events
    bool DataChanged() const { return fDataChanged; }
    // Stores the value, then tells OnVsk6Notify.
    void SetDataChanged(bool aValue);
    const Tvsk6Notify &OnVsk6Notify() const { return fvsk6Notify; }
    void SetOnVsk6Notify(Tvsk6Notify aHandler) { fvsk6Notify = std::move(aHandler); }
    const Tvsk6InfoString &OnVsk6Infostring() const { return fvsk6InfoString; }
    void SetOnVsk6Infostring(Tvsk6InfoString aHandler) { fvsk6InfoString = std::move(aHandler); }
    const TFillAllPossibleKombiStatus &OnFillAllPossibleKombiStatus() const { return FOnFillAllPossibleKombiStatus; }
    void SetOnFillAllPossibleKombiStatus(TFillAllPossibleKombiStatus aHandler) {
        FOnFillAllPossibleKombiStatus = std::move(aHandler);
    }
    // Fires OnVsk6Infostring with a progress text when a handler is assigned.
    void Vsk6InfoString(const QString &aInfo);

    // --- the whole catalogue
    // The busy cursor while it runs; PreferredKatalogFormat := SF6, ClearData
    // of every part in the clear order, the notes and price-list changes
    // emptied; with InitData every id is then numbered anew from 1000.
    // DataChanged, HasMakerSpecificData, ProgrammVersion and the values read
    // from the last file stay.
    void ClearData(bool InitData);

    // The catalogue XML. Raises before anything is written when ProgrammVersion is empty.
    void SaveToXmlStream(TVskxXmlWriter &aWriter);
    QByteArray SaveToXmlBytes();
    // Reads a whole catalogue into a fresh root and takes it over only when
    // the document was read completely; any error (a damaged or cut-off
    // document, a document without catalogue) raises and leaves this
    // catalogue as it was. A document of a newer format asks whether to go
    // on; Cancel leaves an empty catalogue (ClearData(True)).
    void LoadFromXMLStream(const QByteArray &aStream);
    // Written atomically: the previous file stays as it was when anything fails.
    void SaveToXMLFile(const QString &aFilename);
    void LoadFromXMLFile(const QString &aFilename);
    // The catalogue XML as the member "vsk.xml" of the zip archive (replaced
    // when present); the archive is replaced atomically.
    void SaveToXMLZIPFile(const QString &aFilename);
    // False, and nothing changed, when the archive has no member "vsk.xml".
    bool LoadFromXMLZIPFile(const QString &aFilename);

    // Exchanges the whole catalogue with one built in aOther (parts,
    // dictionary, template GUIDs, notes and the values read from a file):
    // an import builds a catalogue apart and takes it over only when it ran
    // through, so that a failed import leaves this one as it was.
    void TakeOverCatalogue(Tvsk6Dataobject &aOther) { TakeOver(aOther); }

    // The helpers that name pairs of material (property) and focal group.
    TvskxMaterialFocalGroupHelper &MaterialFocalGroupHelper() const { return *fMaterialFocalGroupHelper; }
    TvskxMaterialEigenschaftFocalGroupHelper &MaterialEigenschaftFocalGroupHelper() const {
        return *fMaterialEigenschaftFocalGroupHelper;
    }

    // The RK7 export check for the address (emptied first; texts only, nothing
    // changes); a missing address raises the nil error.
    void FillRk7FehlerinfoToStrings(Tvsk6DataAdresse *aAdresse, QStringList &aFehlerInfo) const;
    void FillRk7FehlerinfoToStrings(QStringList &aFehlerInfo) const { FillRk7FehlerinfoToStrings(nullptr, aFehlerInfo); }
    // Every deliverable combination of the address: per lens in list order,
    // sorted lines of lens, anti-reflection coating, colour coating and two
    // other coatings joined by tabs. OnFillAllPossibleKombiStatus reports the
    // counting pass and every tested line.
    void FillAllPossibleKombiToStrings(const QString &aAdresseEdvCodeSubcodeLand, QStringList &aKombiSl);
    // The coatings orderable with a lens, from the combination rows or the trees.
    TVskxDataCombinationHelper &CombinationHelper() const { return *fCombinationHelper; }

    // The load repairs of the parts, after the progress text "Daten ordnen".
    void AfterLoad();
    // The lens list's repairs of data of older versions.
    void SFOldVersionKorrektur();
    // A price designation is removed: every reference to its id is cleared
    // (the addresses' SF6 and RK7 price fields, the formula groups' source
    // and automatic designations, the formula assignments of lenses and
    // coatings, the local formulas that read it) and the lens and coating
    // price rows of it are deleted.
    void DeletePreisbezeichnungReferences(int aPreisbezeichnungsId);

    // The header elements and the parts' start tags inside "JxVskData".
    void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) override;

    // A whole-catalogue load: IsLoading and duplicate-id repair on for the
    // scope's lifetime; at its end, also after an error, DataChanged is False
    // (without notification), duplicates raise again and IsLoading is False.
    class TLoadingScope {
    public:
        explicit TLoadingScope(Tvsk6Dataobject &aRoot);
        ~TLoadingScope();
        TLoadingScope(const TLoadingScope &) = delete;
        TLoadingScope &operator=(const TLoadingScope &) = delete;

    private:
        Tvsk6Dataobject &fRoot;
    };

    // One row of the parts table.
    struct TPart;

private:
    static const std::vector<TPart> &Parts();
    TVskxNode *PartNode(const TPart &aPart) const;
    // Header and parts in the save order, without DataChanged.
    void WriteXml(TVskxXmlWriter &aWriter);
    QByteArray WriteXmlBytes();
    // Reads the document's "JxVskData" element; raises when there is none or
    // when the document is damaged.
    void ReadXml(const QByteArray &aStream);
    // Exchanges the whole catalogue (parts, dictionary, template GUIDs and the
    // values read from a file) with aOther and points every object at its new root.
    void TakeOver(Tvsk6Dataobject &aOther);
    // Whether to go on with a file of a newer format (OK) or not (Cancel).
    bool AskLoadNewerFormat() const;

    std::unique_ptr<TvskxObjectDictionary> fObjectDict;
    std::unique_ptr<TVskxTemplateGuids> fTemplateGuids;
    bool fIsLoading = false;
    std::vector<const TCustomVskxObject *> fRekursionsListe;
    bool fDataChanged = false;
    quint64 fRevision = 0;
    Tvsk6Notify fvsk6Notify;
    Tvsk6InfoString fvsk6InfoString;
    TFillAllPossibleKombiStatus FOnFillAllPossibleKombiStatus;
    QStringList fNotizen;
    QStringList fPricelistChanges;
    bool fHasMakerSpecificData = false;
    TvskxPreferredKatalogFormatEnum fPreferredKatalogFormat = lkfSf6;
    QString fProgrammVersion;
    QString fLoadedVskFileProgrammVersion;
    int fLoadedVskFileVersion = 0;
    std::unique_ptr<TvskxMaterialEigenschaftFocalGroupHelper> fMaterialEigenschaftFocalGroupHelper;
    std::unique_ptr<TvskxMaterialFocalGroupHelper> fMaterialFocalGroupHelper;
    std::unique_ptr<TVskxDataCombinationHelper> fCombinationHelper;

    // The parts (in the table's creation order).
    VSK6_ROOT_PART(Tvsk6DataBezeichnungsvorgaben, Bezeichnungsvorgaben)
    VSK6_ROOT_PART(Tvsk6DataProduktgruppenliste, ProduktgruppenListe)
    VSK6_ROOT_PART(Tvsk6DataExportgruppenliste, ExportgruppenListe)
    VSK6_ROOT_PART(Tvsk6DataAdressliste, Adressliste)
    VSK6_ROOT_PART(Tvsk6DataPreisbezeichnungsliste, Preisbezeichnungsliste)
    VSK6_ROOT_PART(Tvsk6DataGlasliste, Glasliste)
    VSK6_ROOT_PART(Tvsk7DataGlasGeometrieListe, GlasGeometrieListeRK7)
    VSK6_ROOT_PART(Tvsk6DataBeschichtungsliste, Beschichtungsliste)
    VSK6_ROOT_PART(Tvsk6DataKombinationsListe, KombinationsListe)
    VSK6_ROOT_PART(Tvsk6DataVariableliste, Variableliste)
    VSK6_ROOT_PART(Tvsk6DataProtokollliste, ProtokollListe)
    VSK6_ROOT_PART(Tvsk6DataCodeSubstGlasList, CodeSubstGlasList)
    VSK6_ROOT_PART(Tvsk6DataCodeSubstBeschList, CodeSubstBeschList)
    VSK6_ROOT_PART(Tvsk6DataCodeSubstFarbeList, CodeSubstFarbeList)
    VSK6_ROOT_PART(Tvsk6DataOrderOptionsNames, OrderOptionsNames)
    VSK6_ROOT_PART(Tvsk7DataCombinationNodeGroupTemplateList, CombinationNodeContainerTemplates)
    VSK6_ROOT_PART(Tvsk7DataCombinationTreeList, CombinationTreeList)
    VSK6_ROOT_PART(Tvsk6DataXFDF, XFDF)
    VSK6_ROOT_PART(Tvsk6DataPrismenCylinder, PrismenCylinder)
    VSK6_ROOT_PART(Tvsk6DataLieferbereichsbezeichnungsliste, LieferbereichsListe)
    VSK6_ROOT_PART(Tvsk6DataFormelGruppeListe, FormelListe)
    VSK6_ROOT_PART(Tvsk6DataFormelHKKB, FormelHKKB)
    VSK6_ROOT_PART(Tvsk6DataFormelHkkbSimple, FormelHkkbSimple)
    VSK6_ROOT_PART(TvskxWirkungsTemplates, WirkungsTemplates)
    VSK6_ROOT_PART(TvskxDataMaterialEigenschaftliste, MaterialEigenschaftliste)
    VSK6_ROOT_PART(TvskxDataCountryGroupList, CountryGroupList)
    VSK6_ROOT_PART(TvskxDataFocalGroupList, FocalGroupList)
    VSK6_ROOT_PART(TvskxDataLensGroupList, LensGroupList)
    VSK6_ROOT_PART(TvskxDataOptionGroupList, OptionGroupList)
    VSK6_ROOT_PART(TvskxDataOrderOptionData, OrderOptionData)
    VSK6_ROOT_PART(TvskxDataOrderOptionRangeList, OrderOptionRanges)
};
