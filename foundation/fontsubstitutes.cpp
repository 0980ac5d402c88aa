/*
 * Registers Liberation fonts as substitutes for three office fonts and builds family lists from
 * Qt's font database, with AvailableFontNames adding the substituted names, so substitutions must
 * be registered before it runs.
 */
#include "foundation/fontsubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QSet>
#include <QString>

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

QStringList PlainFontFamilies(const QStringList &aFamilies) {
    QStringList names;
    QSet<QString> seen;
    for (const QString &family : aFamilies) {
        // Qt appends the foundry as " [foundry]".
        const qsizetype open = family.endsWith(QLatin1Char(']')) ? family.lastIndexOf(QStringLiteral(" [")) : -1;
        // "C059 [urw]" has its " [" at 4 and becomes "C059"; a match at 0 keeps the whole name,
        // which would otherwise be empty.
        const QString name = open > 0 ? family.left(open) : family;
        if (!seen.contains(name.toCaseFolded())) {
            seen.insert(name.toCaseFolded());
            names.append(name);
        }
    }
    return names;
}

QStringList FontFamilyNames() { return PlainFontFamilies(QFontDatabase::families()); }

QStringList AvailableFontNames() {
    QStringList names = FontFamilyNames();
    // Tested instead of the growing list, so a name added below never counts as installed.
    const QStringList installed = names;
    for (const QString &name : QFont::substitutions())
        if (installed.contains(QFont::substitute(name), Qt::CaseInsensitive)) names.append(name);
    return names;
}
