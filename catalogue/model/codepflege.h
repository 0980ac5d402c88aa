#pragma once
// The codes of lenses or coatings with their long designation 1, for pick
// lists that filter by code and name.

#include <QHash>
#include <QString>
#include <QStringList>

class Tvsk6EdvCodeBezeichnungList {
public:
    void Clear();
    int Count() const { return int(fCodes.size()); }
    // Codes compare exactly; a code already present raises.
    void AddData(const QString &aEdvCode, const QString &aBezeichnung);
    // Empty when the code is absent.
    QString GetBezeichnungFromEdvCode(const QString &aEdvCode) const { return fData.value(aEdvCode); }
    // The list emptied, then every code in the order added.
    void EdvCodesToStrings(QStringList &aStrings) const;
    // Appended: every code whose code or designation contains all words of the filter (all for an empty filter).
    void EdvCodesToStrings(QStringList &aStrings, const QString &aCodeUndBezeichnungsFilter) const;

private:
    QStringList fCodes;
    QHash<QString, QString> fData;
};
