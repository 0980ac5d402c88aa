#pragma once
// The object-group item: shows another container of the document's
// object-group list at its own position, referring to it by id (and, in the
// record, by GUID as well).

#include "Pmx/drawitem.h"

class TPmxContainerList;
class TStringList;

class TPmxDIObjektGruppe : public TPmxDrawItem {
    JX_CLASS(TPmxDIObjektGruppe, TPmxDrawItem)
public:
    static constexpr int kTailVersion = 2;

    TPmxDIObjektGruppe();

    // The container's object-group list; null without container.
    TPmxContainerList *PmxContainerList() const;
    // The shown container; null when the id is not above 0, there is no list,
    // or the list has no container of that id.
    TPmxContainer *PmxContainer() const;
    int ObjektgruppeId() const { return fObjektgruppeId; }
    // Stores the id and takes the size of the shown container.
    void SetObjektgruppeId(int value);
    QString ObjektGruppeName() const;
    // The id of the container of that name (without regard to case), else 0.
    void SetObjektGruppeName(const QString &value);
    // The shown container's GUID; without an object-group list, the GUID the
    // record held.
    QString ObjektgruppeGuId() const;

    // Adds the shown group's name to the list; True when the shown group
    // contains, directly or deeper, an item that shows the first group again.
    bool ObjektgruppeRecursionVorhanden(TStringList &aRecursionsliste);
    // Empties the group name when the shown group shows itself again.
    void ClearObjektgruppeRecursion();
    // When the record's GUID names another container of the list than the id,
    // the id follows the GUID; then the item takes the group's size.
    void RepairObjektgruppeReference();

    // "Objektname": the shown group's name, with the group names as value list.
    static const TPmxFieldTable &Fields();
    const TPmxFieldTable &FieldTable() const override { return Fields(); }

    void SetSchnittmarkenueberhang(TSchnittmarkenueberhangSet value) override;
    void SetSchnittmarkenueberhangWert(double value) override;
    void SetSchnittmarkeErweitern(bool value) override;
    void ReadData(TReader &Reader) override;
    void WriteData(TWriter &Writer) override;
    // The shown container at the item's position, or the no-content mark.
    void Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale, TPmxDrawType PmxDrawType) override;
    void RefreshWidth() override;
    void RefreshHeight() override;
    // The shown group's extent, whenever there is one.
    bool ExtentFollowsContent(bool) override { return PmxContainer() != nullptr; }
    void ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) override;

private:
    void SetExtent(TPmxPosition &aExtent, double aValue);

    qint32 fObjektgruppeId = 0;
    // The GUID of the record, kept until the id is set anew.
    QString fObjektgruppeGuidOnLoad;
};
