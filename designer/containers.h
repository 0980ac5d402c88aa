#pragma once
// Designer containers (pages, templates, object groups share this base) and
// their lists, object groups and page templates.

#include "Pmx/container.h"
#include "Pmx/containerlist.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QLoggingCategory>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class TVsk6DesignerBaseObject;
class TVsk6DesignerSeitenVariablenObject;
class TVsk6DesiSeite;
class TCustomVsk6DesiPmxContainer;
class TPmxDIText;
class TPmxDrawItem;

Q_DECLARE_LOGGING_CATEGORY(lcVskDesigner)

// What a page's switches show as "XX" where the page is drawn or printed:
// "GV" the texts of its price items, "SV" those of its page-variable items,
// also in its template and the object groups it shows. A way of showing one
// page: never a part of the texts a save writes, never of another page.
struct TVsk6ShownAsXX {
    bool Prices = false;
    bool PageVariables = false;
    // What an item of the kind shows in place of its text: "XX" when aShown,
    // else its text (TPmxDIText::SetShownInPlace).
    static std::optional<QString> InPlace(bool aShown) {
        return aShown ? std::optional<QString>(QStringLiteral("XX")) : std::nullopt;
    }
};

// What the designer containers ask of the price-list items on them. The
// price-list item kinds implement it beside their drawing-item class; each
// refreshes what concerns its kind and leaves the rest.
class TVsk6DesiVskItem {
public:
    virtual ~TVsk6DesiVskItem() = default;
    // Takes the container's document and settings and recomputes.
    virtual void VSKElementAktualisieren(TCustomVsk6DesiPmxContainer &aContainer) = 0;
    // Takes what the page it is about to be drawn for shows as "XX" (nothing
    // for a save): an item of the kind draws "XX" in place of its text, which
    // stays as the document gives it.
    virtual void SetShownAsXX(const TVsk6ShownAsXX &aShown) = 0;
    // Takes its text or data from the page variables.
    virtual void SeitenVariablenAktualisieren(TVsk6DesignerSeitenVariablenObject &aSeitenVariablen) = 0;
    // The container moved to another document (a load reads into a document
    // apart and hands the lists over): an item that keeps the document follows.
    virtual void DocumentChanged(TVsk6DesignerBaseObject *aRoot) {}
};

// The catalogue codes of a price-list data item, as the page's code
// substitution reads and replaces them.
class TVsk6DesiVskCodes {
public:
    virtual ~TVsk6DesiVskCodes() = default;
    virtual QString Glascode() const = 0;
    virtual void SetGlascode(const QString &aValue) = 0;
    // Surcharge 1..5.
    virtual QString GetZuschlagCode(int aNr) const = 0;
    virtual void SetZuschlagCode(int aNr, const QString &aValue) = 0;
};

// The items of containers that a refresh of the derived texts reaches,
// gathered in one walk over their items: the price-list items, the object
// groups (page variables reach into them) and the items with a data field,
// in z-order. Every step of the refresh leaves all other items as they are,
// so each walks these alone. Valid while no item is added, removed or given
// a data field.
class TVsk6DerivingItems {
public:
    explicit TVsk6DerivingItems(const std::vector<TCustomVsk6DesiPmxContainer *> &aContainers);
    // The ranges point into fItems.
    TVsk6DerivingItems(const TVsk6DerivingItems &) = delete;
    TVsk6DerivingItems &operator=(const TVsk6DerivingItems &) = delete;
    // Those of the container; nullptr for a container not gathered.
    const std::span<TPmxDrawItem *const> *Of(const TPmxContainer &aContainer) const;

private:
    struct TRange {
        const TPmxContainer *Container;
        std::span<TPmxDrawItem *const> Items;
    };
    std::vector<TPmxDrawItem *> fItems;
    // By container address, for Of.
    std::vector<TRange> fRanges;
};

class TCustomVsk6DesiPmxContainer : public TPmxContainer {
    JX_CLASS(TCustomVsk6DesiPmxContainer, TPmxContainer)
public:
    TCustomVsk6DesiPmxContainer() = default;

    TVsk6DesignerBaseObject *RootObject() const { return fRootObject; }
    // Stores the root and takes the root's picture list.
    virtual void SetRootObject(TVsk6DesignerBaseObject *value);

    // A page's "GV" switch: its RefreshDisplay shows the price texts as "XX".
    // Stored alone: the items take it as they are drawn for the page.
    bool VSKTextMitXXFuellen() const { return fVSKTextMitXXFuellen; }
    void SetVSKTextMitXXFuellen(bool value) { fVSKTextMitXXFuellen = value; }
    bool VSKPreisdatenAusblenden() const { return fVSKPreisdatenAusblenden; }
    // Stores the switch, then refreshes the price-list items.
    void SetVSKPreisdatenAusblenden(bool value);

    // Adds as the container does, then refreshes that item.
    QString AddDrawItemX(std::unique_ptr<TPmxDrawItem> aPmxDrawItem, const QString &ItemName) override;
    void VSKElementAktualisieren(TPmxDrawItem *aItem);
    // With a root, takes the preset's decimal-comma switch; then every item in z-order.
    void VSKElementeAktualisieren();
    // Before the container is drawn or printed: the derived texts of what it
    // shows (ShownContainers: it, its template and the object groups shown
    // through them), and on a page its page variables, by RefreshDerivedTexts,
    // shown as "XX" where the page's "GV" and "SV" are down.
    void RefreshDisplay();
    // RefreshOwnDataFields in every designer container of ShownContainers.
    virtual void Datenfeld1Aktualisieren();
    // A text item with a data field shows the document's value for it
    // (nothing without a root).
    void RefreshDataField(TPmxDrawItem *aItem);
    // Of the container's own items (object groups not followed; an error of
    // one item is logged, once per text in aLogged, and the others go on;
    // only those aGathered holds of a container it gathered):
    // RefreshDataField of each;
    void RefreshOwnDataFields(QSet<QString> &aLogged, const TVsk6DerivingItems *aGathered = nullptr);
    // the preset's decimal-comma switch taken, every price-list item recomputes.
    void RefreshOwnPriceItems(QSet<QString> &aLogged, const TVsk6DerivingItems *aGathered = nullptr);
    // Applies a page's variables: hidden names and page-variable items, in
    // nested designer containers too, one level into other containers (of a
    // container aGathered gathered, only the items it holds).
    void SeitenVariablenAktualisieren(TVsk6DesignerSeitenVariablenObject *aVsk6DesignerSeitenVariablenObject,
                                      const TVsk6DerivingItems *aGathered = nullptr);

    // The document's colour names, with an empty line last when asked.
    void FillFarbnamen(TStringList &aStrings, bool aAddEmptyLine) override;
    // The document colour of that name; black for an unknown name.
    TColor ColorRGBFromFarbname(const QString &aFarbname) override;

    // An object-group item of the container shows the group of that name (case ignored).
    bool ContainsObjectgruppeByName(const QString &aObjectgruppenName) const;
    // Converts the exact text items of the list (last first) to price-list
    // items; the converted ones leave the list.
    void ReplaceTextItemsWithVskItems(QList<TPmxDrawItem *> &aDrawItemList);
    // Only an item of class TPmxDIText itself is converted; True when it was.
    bool ReplaceTextItemWithVskItem(TPmxDIText *aPmxDiText);

private:
    // Marks a container as busy with one refresh while it runs, so that object
    // groups that show each other do not refresh without end.
    struct BusyFlags {
        bool vsk = false, seitenvariablen = false;
    };

    TVsk6DesignerBaseObject *fRootObject = nullptr;
    bool fVSKTextMitXXFuellen = false;
    bool fVSKPreisdatenAusblenden = false;
    BusyFlags fBusy;
};

// Brings the derived texts of the containers up to date from their document,
// each container's own items (an object group is a container of its own in
// the list): first the page variables of aPages, in this order, each applied
// to what its page shows (its items, its template, the object groups shown
// through them); then in every container the data fields, the price-list items
// and the data fields again: a price's formula reads the texts beside it, and
// a data field has the last word over its item's text. The result depends on
// the document and aShownAsXX alone, not on what was refreshed before; an
// error of one item is logged and the others go on. aShownAsXX: what the page
// drawn shows as "XX" (RefreshDisplay); a save shows nothing so.
void RefreshDerivedTexts(const std::vector<TCustomVsk6DesiPmxContainer *> &aContainers,
                         const std::vector<TVsk6DesiSeite *> &aPages, const TVsk6ShownAsXX &aShownAsXX = {});

class TCustomVsk6DesiPmxContainerList : public TPmxContainerList {
    JX_CLASS(TCustomVsk6DesiPmxContainerList, TPmxContainerList)
public:
    TVsk6DesignerBaseObject *RootObject() const { return fRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { fRootObject = value; }

    // A designer container takes the list's root.
    TPmxContainer *AddCont(std::unique_ptr<TPmxContainer> aPmxContainer, bool createContainerId) override;
    // The container-list record, then Integer 1.
    void WriteContainerListData(TWriter &Writer, const QList<TPmxContainer *> *aMarkierteSeiten) override;
    // Reads what WriteContainerListData writes, then gives every container the root again.
    void ReadContainerListData(TReader &Reader, bool aVorhandeneSeitenEntfernen) override;
    void ReadContainerListTail(TReader &Reader) override;

    void SetRootObjectsToAllItems();
    void MarkierteContainerToList(QList<TPmxContainer *> &aMarkierteList) const;
    // The containers with a picture item showing that picture-list entry, each once.
    void SeitenMitVerwendetenPictureListIdToList(QList<TPmxContainer *> &aList, int aPictureListId,
                                                 bool aClear) const;

protected:
    // Names the container with the next free name for the proposal and adds it.
    template <class T> T *InsertWithName(std::unique_ptr<T> aContainer, const QString &aVorgabe) {
        T *container = aContainer.get();
        container->SetRootObject(fRootObject);
        container->SetContainerName(NextFreeContainerName(aVorgabe));
        AddCont(std::move(aContainer), true);
        return container;
    }
    // The containers whose name contains the term (case ignored; an empty term matches all).
    template <class T> void FillBySearchTerm(std::vector<T *> &aList, const QString &aSuchbegriff) const {
        aList.clear();
        for (int i = 0; i < Count(); ++i)
            if (auto *container = jx_cast<T>(ContObjectByIndex(i));
                container && container->ContainerName().contains(aSuchbegriff, Qt::CaseInsensitive))
                aList.push_back(container);
    }

private:
    TVsk6DesignerBaseObject *fRootObject = nullptr;
};

class TVsk6DesiObjektGruppe : public TCustomVsk6DesiPmxContainer {
    JX_CLASS(TVsk6DesiObjektGruppe, TCustomVsk6DesiPmxContainer)
public:
    static constexpr int kGroupRecordVersion = 1;

    // The container record, then Integer 1.
    void WriteContainerData(TWriter &Writer) override;
    void ReadContainerData(TReader &Reader) override;

    // Appends every container of the document (pages, templates, groups) that
    // shows this group directly.
    void FillSeitenlisteWhereObjectGruppeIsUsed(std::vector<TCustomVsk6DesiPmxContainer *> &aSeitenliste) const;
    bool UsedInPages() const;
};

class TVsk6DesiObjektGruppeListe : public TCustomVsk6DesiPmxContainerList {
    JX_CLASS(TVsk6DesiObjektGruppeListe, TCustomVsk6DesiPmxContainerList)
public:
    TVsk6DesiObjektGruppe *ObjektGruppeEinfuegen(const QString &aVorgabe);
    TVsk6DesiObjektGruppe *ObjektGruppeFromIndex(int aIndex) const;
    TVsk6DesiObjektGruppe *ObjektGruppeFromName(const QString &aName) const;
    // The last group with that id; nullptr when none.
    TVsk6DesiObjektGruppe *ObjektGruppeFromID(int aID) const;
    int ObjektGruppeIdFromName(const QString &aName) const;
    QString ObjektGruppeNameFromID(int aID) const;
    QString ObjektGruppeName(int aIndex) const;
    void ObjektGruppeNamenToStrings(TStringList &aStrings) const;
    void FillToObjektGruppeListeSimple(std::vector<TVsk6DesiObjektGruppe *> &aObjektGruppeListeSimple,
                                       const QString &aSuchbegriff) const;
    QString ClipBoardFormatName() const override { return QStringLiteral("ClipTVsk6DesiObjektGruppeListe"); }
};

class TVsk6DesiSeitenVorlage : public TCustomVsk6DesiPmxContainer {
    JX_CLASS(TVsk6DesiSeitenVorlage, TCustomVsk6DesiPmxContainer)
public:
    // The document's pages showing this template.
    void FillSeitenlisteWhereSeitenvorlageIsUsed(std::vector<TVsk6DesiSeite *> &aSeitenliste) const;
    bool UsedInPages() const;
};

class TVsk6DesiSeitenVorlagenListe : public TCustomVsk6DesiPmxContainerList {
    JX_CLASS(TVsk6DesiSeitenVorlagenListe, TCustomVsk6DesiPmxContainerList)
public:
    static constexpr double kNewTemplateWidth = 20.0;
    static constexpr double kNewTemplateHeight = 30.0;

    // A new template of 20 x 30 cm.
    TVsk6DesiSeitenVorlage *SeitenVorlageEinfuegen(const QString &aVorgabe);
    TVsk6DesiSeitenVorlage *SeitenVorlageFromIndex(int aIndex) const;
    TVsk6DesiSeitenVorlage *SeitenVorlageFromName(const QString &aName) const;
    QString SeitenVorlageName(int aIndex) const;
    void VorlagenNamenToStrings(TStringList &aStrings, bool aInsertBlank) const;
    void FillToSeitenVorlagenListeSimple(std::vector<TVsk6DesiSeitenVorlage *> &aSeitenVorlagenListeSimple,
                                         const QString &aSuchbegriff) const;
    QString ClipBoardFormatName() const override { return QStringLiteral("ClipTVsk6DesiSeitenVorlagenListe"); }

protected:
    // Pages never keep a freed template: they take the template of the same
    // name that the list holds now, or none.
    void ContainersFreeing(const std::vector<TPmxContainer *> &aContainers) override;
};
