#include "foundation/fontsubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

QStringList AvailableFontNames() {
    QStringList names = QFontDatabase::families();
    const QStringList installed = names;
    for (const QString &name : QFont::substitutions())
        if (installed.contains(QFont::substitute(name), Qt::CaseInsensitive)) names.append(name);
    return names;
}
