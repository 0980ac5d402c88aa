#include "catalogue/model/dataobject.h"

#include "catalogue/model/keyedlists.h"
#include "catalogue/model/protokoll.h"

Tvsk6Dataobject::Tvsk6Dataobject()
    : TVskxNode(nullptr, nullptr), fObjectDict(std::make_unique<TvskxObjectDictionary>()) {
    fBezeichnungsvorgaben = TCustomVskxObject::Create<Tvsk6DataBezeichnungsvorgaben>(this, this, true);
    fProtokollListe = TCustomVskxObjectList::Create<Tvsk6DataProtokollliste>(this, this);
    fXFDF = TCustomVskxObject::Create<Tvsk6DataXFDF>(this, this, true);
}

Tvsk6Dataobject::~Tvsk6Dataobject() {
    // The parts go before the dictionary they are registered in.
    fXFDF.reset();
    fProtokollListe.reset();
    fBezeichnungsvorgaben.reset();
}

void Tvsk6Dataobject::SetDataChanged(bool aValue) {
    fDataChanged = aValue;
    if (fvsk6Notify) fvsk6Notify(this, nftDatachanged);
}

Tvsk6Dataobject::TLoadingScope::TLoadingScope(Tvsk6Dataobject &aRoot) : fRoot(aRoot) {
    fRoot.fIsLoading = true;
    fRoot.ObjectDict().SetRaiseOnDuplicateObjectId(false);
}

Tvsk6Dataobject::TLoadingScope::~TLoadingScope() {
    fRoot.fDataChanged = false;
    fRoot.ObjectDict().SetRaiseOnDuplicateObjectId(true);
    fRoot.fIsLoading = false;
}
