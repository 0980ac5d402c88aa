#pragma once
// TSf6Files: the seventeen line tables of an SF6 exchange archive between the
// zip and the catalogue root. The class functions read a standalone archive
// (or one at the head of a document file) into a fresh catalogue, merge an
// alternative-price archive, and write a catalogue's tables into a zip.
//
// Every table but the price-list change notes is sorted and free of
// duplicates: lines order by an ordinal comparison after case folding, and a
// line equal to one already held (case ignored) is dropped, both when a member
// is read and when the export adds lines. Members are written in Windows-1252
// (characters it lacks become "?") without byte-order mark, every line ended
// by CR LF; a member read is decoded by its byte-order mark (UTF-8, UTF-16),
// otherwise as Windows-1252.

#include "catalogue/types/bezeichnung.h"
#include "catalogue/types/sf6version.h"
#include "foundation/textencoding.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <array>

class TZipArchive;
class Tvsk6DataAdresse;
class Tvsk6DataInfo;
class Tvsk6DataOrderOptionsSf6;
class TvskxDataOrderOptionRangeAssignment;
class Tvsk6Dataobject;

// One member's lines. A sorted table sorts and de-duplicates lazily, on the
// first read after lines were added.
class TSf6Table {
public:
    explicit TSf6Table(bool aSorted = true) : fSorted(aSorted) {}

    void Add(const QString &aLine);
    void Clear();
    // Replaces the lines (a sorted table sorts and de-duplicates them).
    void SetLines(QStringList aLines);
    const QStringList &Lines() const;
    // The lines as Lines gives them; the table is empty afterwards.
    QStringList TakeLines();
    int Count() const { return int(Lines().size()); }
    bool IsEmpty() const { return fLines.isEmpty(); }
    const QString &operator[](int aIndex) const { return Lines().at(aIndex); }
    bool Sorted() const { return fSorted; }

    // The member's bytes: Windows-1252, every line followed by CR LF.
    QByteArray Encoded() const;
    // Decodes a member (byte-order mark or Windows-1252) and splits it at CR
    // LF, CR or LF; a sorted table leaves out empty lines.
    void SetEncoded(const QByteArray &aBytes);

    // The order of the sorted tables: ordinal after case folding.
    static int CompareLines(const QString &aLineA, const QString &aLineB);
    // Sorts stably by CompareLines.
    static void SortLines(QStringList &aLines);

private:
    void Normalise() const;

    mutable QStringList fLines;
    mutable bool fDirty = false;
    bool fSorted = true;
};

class TSf6Files {
public:
    // The export options.
    struct TSaveOptionsRec {
        Tvsk6DataAdresse *DataAdresse = nullptr;
        bool InternerHerstellernameExportieren = false;
        int BezeichnungsNr = 1;
        TBezeichnung123Order StufenweiseAbwaerts = TBezeichnung123Order::No1;
        int PreisbezeichnungsIdPreis1 = 1;
        int PreisbezeichnungsIdPreis2 = 2;
        int PreisbezeichnungsIdPreis3 = 3;
        int PreisbezeichnungsIdPreis4 = 4;
        int PreisbezeichnungsIdPreis5 = 5;
        QString SoftwareId;
        QString UidManufacturer;
        bool ProduktInfoTypAb80Exportieren = true;
        bool PreiseFuerKleinereDurchmesserExportieren = false;
        TVsk6Sf6Version Vsk6Sf6Version = sf_6_10_2;
        // Carried; members are always written as described above.
        TTextEncoding Encoding = TTextEncoding::Ansi;

        static TSaveOptionsRec Create(Tvsk6DataAdresse *aDataAdresse, bool aInternerHerstellernameExportieren,
                                      int aBezeichnungsNr, TBezeichnung123Order aStufenweiseAbwaerts,
                                      int aPreisbezeichnungsIdPreis1, int aPreisbezeichnungsIdPreis2,
                                      int aPreisbezeichnungsIdPreis3, int aPreisbezeichnungsIdPreis4,
                                      int aPreisbezeichnungsIdPreis5, const QString &aSoftwareId,
                                      const QString &aUidManufacturer, bool aProduktInfoTypAb80Exportieren,
                                      bool aPreiseFuerKleinereDurchmesserExportieren,
                                      TVsk6Sf6Version aVsk6Sf6Version, TTextEncoding aEncoding);
        // The options of the document save: the catalogue's first address,
        // designation number 1 (No1), price ids 1 to 5, empty software id, the
        // address's own uid, kinds 80 to 99 on, no smaller diameters, 6.10.2.
        static TSaveOptionsRec DocumentSave(Tvsk6Dataobject &aRoot);
    };

    TSf6Files() = default;

    TSf6Table HeadDat;
    TSf6Table LensTypeDat;
    TSf6Table LensRangeDat;
    TSf6Table BaseCurveDat;
    TSf6Table LensGeoDat;
    TSf6Table LensPriceDat;
    TSf6Table OptionsDat;
    TSf6Table OptionsColorDat;
    TSf6Table OptionsPriceDat;
    TSf6Table CombinationDat;
    TSf6Table InformationDat;
    TSf6Table OrderOptionsDat;
    TSf6Table ProductgroupDat;
    TSf6Table CodeSubstDat;
    TSf6Table OrderOptionsNamesDat;
    TSf6Table OrderOptionsRangeDat;
    TSf6Table pricelistChangesDat{false};

    // The seventeen member names in archive order, and the table of each.
    static const QStringList &MemberNames();
    TSf6Table &Table(int aMemberIndex);
    const TSf6Table &Table(int aMemberIndex) const;
    void Clear();

    // --- the zip side
    // Every member the archive has into its table ("LensBaseCurves.Dat" when
    // "BaseCurve.Dat" is missing); tables of missing members stay empty.
    void LoadSf6StringsFromZip(TZipArchive &aZipFile);
    // After the main archive: the five price-field kinds of the alternative
    // head, and its "LensPrice.Dat" and "OptionsPrice.Dat" in place of ours.
    void LoadSf6StringsFromAltPreisZip(TZipArchive &aZipFile);
    // The seventeen members, each replacing one of the same name.
    void SaveSf6StringsToZip(TZipArchive &aZipFile) const;
    // The member that every import needs and the archive lacks: "Head.dat",
    // which carries the address and the kinds of the price fields. Empty
    // when the archive has it.
    static QString MissingSf6Member(const TZipArchive &aZipFile);

    // --- the catalogue side
    // The whole catalogue is replaced by the tables' content. Built in a
    // fresh root and taken over only when every step ran: on an error the
    // catalogue stays as it was, the message goes to aErrors (when given)
    // and the result is False. The lens price lines are given up while their
    // rows are made (the table is empty afterwards).
    bool Sf6StringsToDataobject(Tvsk6Dataobject &aRoot, QStringList *aErrors);
    // Fills the tables for one address under the options. Every loss to the
    // format (a text cut to its field, a number too wide for its field,
    // characters outside Windows-1252 written as "?", an order option the
    // version lacks) goes to aLosses (when given) as a German text naming the
    // object, the member with the field's columns and what was lost.
    void DataObjectToSf6Strings(Tvsk6Dataobject &aRoot, const TSaveOptionsRec &aOptions,
                                QStringList *aLosses = nullptr);

    // The Information.Dat lines of one lens (product type 0) or coating (1):
    // per information kind in order (the internal kinds 80 to 99 only when
    // asked) each row of its text in the designation number, numbered from 1.
    static void AddInfotexteToInformationDat(TVsk6Sf6Version aVersion, int aProduktTyp, const QString &aCode,
                                             bool aMitTypAb80, TSf6Table &aTable, const Tvsk6DataInfo &aInfo,
                                             TBezeichnung123Order aStufenweiseAbwaerts, int aBezeichnungsNr);
    // The OrderOptions.Dat lines of one product: per option kind one line
    // per channel set holding it, in the channel order 1, 5, 6, 8; kinds the
    // version does not know give none.
    static void AddOrderOptionsSf6ToOrderOptionsDat(TVsk6Sf6Version aVersion, int aProduktTyp, const QString &aCode,
                                                    TSf6Table &aTable, const Tvsk6DataOrderOptionsSf6 &aOptions);
    // One OrderOptionsRange.Dat line per assigned range with numeric values;
    // a missing assignment raises the nil error.
    static void AddTvsk6OrderOptionsRangesToOrderOptionsRangeDat(
        TVsk6Sf6Version aVersion, int aProduktTyp, const QString &aCode, TSf6Table &aTable,
        const TvskxDataOrderOptionRangeAssignment *aOrderOptionRanges);

    // --- class functions
    // False with "Datei nicht gefunden: <name>" when the file is missing; a
    // damaged archive, and one without SF6 data (MissingSf6Member), gives False
    // with a German message; the catalogue then stays as it was.
    static bool LoadSf6ZIPToDataobject(Tvsk6Dataobject &aRoot, const QString &aZipFileName, QStringList *aErrors);
    static bool LoadSf6ZIPStreamToDataobject(Tvsk6Dataobject &aRoot, QIODevice &aZipStream, QStringList *aErrors);
    static bool LoadSf6ZIPAltPriceToDataobject(Tvsk6Dataobject &aRoot, const QString &aZipFileName,
                                               QStringList *aErrors, const QString &aAltPreisZipFileName);
    // The same over an archive already open for reading (the SF6 members of
    // a document file); it stays open.
    static bool LoadSf6ZIPAltPriceToDataobject(Tvsk6Dataobject &aRoot, TZipArchive &aZipFile, QStringList *aErrors,
                                               const QString &aAltPreisZipFileName);
    // The stream becomes an archive of the seventeen members.
    static bool SaveDataobjectToSf6ZIPStream(Tvsk6Dataobject &aRoot, const TSaveOptionsRec &aOptions,
                                             QIODevice &aStream);
    static bool SaveDataobjectToSf6ZIP(Tvsk6Dataobject &aRoot, const TSaveOptionsRec &aOptions,
                                       const QString &aZipFileName);
    static bool SaveDataobjectToSf6ZIP(Tvsk6Dataobject &aRoot, const TSaveOptionsRec &aOptions,
                                       TZipArchive &aZipFile);

    // "<code>-<subcode>-<language>-<country>-<yyyymmdd>-<version>[.<suffix>].zip".
    static QString ZipFileName(const Tvsk6DataAdresse &aAdresse, int aVersion, const QString &aSuffix);
    static QString ZipFileName(const QString &aCode, const QString &aSubCode, const QString &aLanguage,
                               const QString &aCountry, double aDate, int aVersion, const QString &aSuffix);
    // The part of the name in front of its third "-"; the whole name when it has fewer.
    static QString GetHerstellerCodeSubCodeLandPartFromFileName(const QString &aFileName);

private:
    // aZipOffenLassen: aZipFile is the caller's and stays open; else it is
    // closed once its members are read.
    static bool LoadFromZip(Tvsk6Dataobject &aRoot, TZipArchive &aZipFile, TZipArchive *aAltZipFile,
                            QStringList *aErrors, bool aZipOffenLassen = false);
    static bool LoadAltPriceFromZip(Tvsk6Dataobject &aRoot, TZipArchive &aZipFile, QStringList *aErrors,
                                    const QString &aAltPreisZipFileName, bool aZipOffenLassen);
};
