#pragma once
// Designer containers (pages, templates, object groups share this base) and
// their lists, object groups and page templates.

#include "Pmx/container.h"
#include "Pmx/containerlist.h"

class TVsk6DesignerBaseObject;

class TCustomVsk6DesiPmxContainer : public TPmxContainer {
    JX_CLASS(TCustomVsk6DesiPmxContainer, TPmxContainer)
public:
    TVsk6DesignerBaseObject *RootObject() const { return FRootObject; }
    virtual void SetRootObject(TVsk6DesignerBaseObject *value) { FRootObject = value; }

private:
    TVsk6DesignerBaseObject *FRootObject = nullptr;
};

class TCustomVsk6DesiPmxContainerList : public TPmxContainerList {
    JX_CLASS(TCustomVsk6DesiPmxContainerList, TPmxContainerList)
public:
    TVsk6DesignerBaseObject *RootObject() const { return FRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { FRootObject = value; }

private:
    TVsk6DesignerBaseObject *FRootObject = nullptr;
};

class TVsk6DesiObjektGruppe : public TCustomVsk6DesiPmxContainer {
    JX_CLASS(TVsk6DesiObjektGruppe, TCustomVsk6DesiPmxContainer)
};

class TVsk6DesiObjektGruppeListe : public TCustomVsk6DesiPmxContainerList {
    JX_CLASS(TVsk6DesiObjektGruppeListe, TCustomVsk6DesiPmxContainerList)
};

class TVsk6DesiSeitenVorlage : public TCustomVsk6DesiPmxContainer {
    JX_CLASS(TVsk6DesiSeitenVorlage, TCustomVsk6DesiPmxContainer)
};

class TVsk6DesiSeitenVorlagenListe : public TCustomVsk6DesiPmxContainerList {
    JX_CLASS(TVsk6DesiSeitenVorlagenListe, TCustomVsk6DesiPmxContainerList)
};
