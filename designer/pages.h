#pragma once
// Pages and the page list.

#include "designer/containers.h"

class TVsk6DesiSeite : public TCustomVsk6DesiPmxContainer {
    JX_CLASS(TVsk6DesiSeite, TCustomVsk6DesiPmxContainer)
};

class TVsk6DesiSeitenListe : public TCustomVsk6DesiPmxContainerList {
    JX_CLASS(TVsk6DesiSeitenListe, TCustomVsk6DesiPmxContainerList)
};
