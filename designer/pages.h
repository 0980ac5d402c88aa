#pragma once
// Pages and the page list.

#include "designer/containers.h"

// The side kind of a page.
enum TVsk6DesignerRechtsLinks : quint8 {
    vsk6DesigRechts,
    vsk6DesigLinks,
    vsk6DesigBildschirmoptimiertRechts,
    vsk6DesigBildschirmoptimiertLinks,
    vsk6DesigAufkleber,
};

class TVsk6DesiSeite : public TCustomVsk6DesiPmxContainer {
    JX_CLASS(TVsk6DesiSeite, TCustomVsk6DesiPmxContainer)
public:
    TVsk6DesignerRechtsLinks RechtsLinks() const { return FRechtsLinks; }
    void SetRechtsLinks(TVsk6DesignerRechtsLinks value) { FRechtsLinks = value; }

private:
    TVsk6DesignerRechtsLinks FRechtsLinks = vsk6DesigRechts;
};

class TVsk6DesiSeitenListe : public TCustomVsk6DesiPmxContainerList {
    JX_CLASS(TVsk6DesiSeitenListe, TCustomVsk6DesiPmxContainerList)
};
