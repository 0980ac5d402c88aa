/*
 * Loads Qt's German catalogue into a single application-wide translator. A translator already
 * installed is removed and deleted first, and the same removal is registered to run when the
 * program state is reset.
 */
#include "foundation/widgets/qttranslations.h"

#include "foundation/programstate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace {
// The translator is a child of the application, which deletes it at its own end; the QPointer then
// turns null, so no stale pointer is deleted again.
QPointer<QTranslator> &Installed() {
    static QPointer<QTranslator> translator;
    return translator;
}

void RemoveQtTranslations() {
    if (QTranslator *translator = Installed().data()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset(&RemoveQtTranslations);
} // namespace

bool InstallQtTranslations() {
    RemoveQtTranslations();
    // "qt" names the catalogue that loads the one of every Qt module.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    Installed() = translator.release();
    return true;
}
