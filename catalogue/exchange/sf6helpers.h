#pragma once
// Small pieces the SF6 import and export share.

#include "catalogue/types/enums.h"
#include "catalogue/types/orderoptionfields.h"

#include <QString>
#include <QStringList>

class Tvsk6DataInfo;
class Tvsk6DataPreisbezeichnung;

// The prism ("P1".."P6") and cylinder ("Z1".."Z3") surcharge codes, case ignored.
bool IsPrismaCylinderCode(const QString &aCode);

// Name 1 becomes the text of the kind; when another designation of the list
// already has that name, the text + " (n)" with the smallest free n from 2.
void SetBezeichnungFromPreisfeldTyp(Tvsk6DataPreisbezeichnung &aPreisbezeichnung, Tvsk6PreisFeldTyp aTyp);

// Row aZeilenNr (1..999; others are ignored) of the info text of the kind and
// designation number 1 becomes the text; the text grows by empty rows up to it.
void SetInfoZeile(Tvsk6DataInfo &aInfo, Tvsk6InformationFieldType aTyp, int aZeilenNr, const QString &aZeile);
// The rows of an info text (CR LF, CR or LF between them).
QStringList InfoZeilen(const QString &aText);

// The channel set of an SF6 ordering-channel number: 1 phone/fax
// mandatory, 5 phone/fax/online mandatory, 6 online mandatory, 8
// phone/fax/online optional; oopNone for any other.
TvskxOrderOptionsSf6PrioEnum Sf6PrioFromPrioritaet(int aPrioritaet);
