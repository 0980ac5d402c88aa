#pragma once
// Tvsk6Dataobject: the root of one catalogue. It is no catalogue object
// itself; it owns the object id dictionary (created first, freed last), the
// template GUIDs of its catalogue and the catalogue's parts, and tells its
// owner about changes.

#include "catalogue/model/objectdictionary.h"
#include "catalogue/model/templateguids.h"
#include "catalogue/model/vskxnode.h"

#include <functional>
#include <memory>

class Tvsk6DataBezeichnungsvorgaben;
class Tvsk6DataProtokollliste;
class Tvsk6DataXFDF;

enum Tvsk6NotifyType : unsigned char { nftDatachanged };

class Tvsk6Dataobject : public TVskxNode {
    JX_CLASS(Tvsk6Dataobject, TVskxNode)
    VSKX_XML_TAGNAME("JxVskData")
public:
    using Tvsk6Notify = std::function<void(Tvsk6Dataobject *Sender, Tvsk6NotifyType avsk6NotifyType)>;

    Tvsk6Dataobject();
    ~Tvsk6Dataobject() override;

    TvskxObjectDictionary &ObjectDict() const { return *fObjectDict; }
    TVskxTemplateGuids &TemplateGuids() { return fTemplateGuids; }
    // True while a whole catalogue is read: objects then take the ids stored in it.
    bool IsLoading() const { return fIsLoading; }

    bool DataChanged() const { return fDataChanged; }
    // Stores the value, then tells OnVsk6Notify.
    void SetDataChanged(bool aValue);
    const Tvsk6Notify &OnVsk6Notify() const { return fvsk6Notify; }
    void SetOnVsk6Notify(Tvsk6Notify aHandler) { fvsk6Notify = std::move(aHandler); }

    Tvsk6DataBezeichnungsvorgaben &Bezeichnungsvorgaben() const { return *fBezeichnungsvorgaben; }
    Tvsk6DataProtokollliste &ProtokollListe() const { return *fProtokollListe; }
    Tvsk6DataXFDF &XFDF() const { return *fXFDF; }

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

private:
    std::unique_ptr<TvskxObjectDictionary> fObjectDict;
    TVskxTemplateGuids fTemplateGuids;
    bool fIsLoading = false;
    bool fDataChanged = false;
    Tvsk6Notify fvsk6Notify;
    // The parts, in creation order (which decides their ids).
    std::unique_ptr<Tvsk6DataBezeichnungsvorgaben> fBezeichnungsvorgaben;
    std::unique_ptr<Tvsk6DataProtokollliste> fProtokollListe;
    std::unique_ptr<Tvsk6DataXFDF> fXFDF;
};
