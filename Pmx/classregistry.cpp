/*
 * Keeps one table of storable classes for the whole program and creates objects from it by name.
 * Registration enters a class together with its ancestors, and lookups use the same upper-cased
 * key. A mutex in the registry guards each access to the table.
 */
#include "Pmx/classregistry.h"

#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {
struct Registry {
    QMutex mutex;
    QHash<QString, TClass> classes; // key: name upper-cased (ASCII)
};

// Constructed on first use, so registration also works while other static objects are still being
// initialised.
Registry &TheRegistry() {
    static Registry registry;
    return registry;
}

// Only a to z are folded; a letter such as "ü" still has to match in case.
QString Key(const QString &name) {
    QString key = name;
    for (QChar &c : key)
        if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(c.unicode() - 32);
    return key;
}
} // namespace

void RegisterClass(const TClassInfo &cls) {
    if (!cls.InheritsFrom(TPersistent::StaticClass()))
        throw EFilerError(QStringLiteral("Klasse %1 ist nicht speicherbar").arg(cls.Name()));
    Registry &r = TheRegistry();
    QMutexLocker lock(&r.mutex);
    for (TClass c = &cls; c; c = c->Parent()) {
        const QString key = Key(c->Name());
        const auto it = r.classes.constFind(key);
        if (it != r.classes.constEnd()) {
            // The same class may be registered repeatedly; only a different class under the name
            // is refused.
            if (it.value() != c)
                throw EFilerError(QStringLiteral("Klasse mit der Bezeichnung %1 existiert bereits").arg(c->Name()));
            break; // registered with its ancestors
        }
        r.classes.insert(key, c);
        if (c == &TPersistent::StaticClass()) break;
    }
}

TClass GetClass(const QString &name) {
    Registry &r = TheRegistry();
    QMutexLocker lock(&r.mutex);
    return r.classes.value(Key(name), nullptr);
}

std::unique_ptr<TPersistent> CreateRegisteredObject(const QString &name) {
    const TClass cls = GetClass(name);
    // GetClass has released the mutex by now, so a constructor may use the registry itself.
    if (!cls || !cls->CanCreate()) return nullptr;
    return std::unique_ptr<TPersistent>(static_cast<TPersistent *>(cls->Create()));
}

void ResetClassRegistry() {
    Registry &r = TheRegistry();
    QMutexLocker lock(&r.mutex);
    r.classes.clear();
}

void RaiseClassNotRegistered(const QString &className) {
    const QString text = className + QStringLiteral(" wurde nicht registriert.\r\n") +
                         QStringLiteral("Das Laden der Datei wurde unterbrochen");
    MsgDlgLng(nullptr, QStringLiteral("Warnung"), text, mbOK);
    throw EReadError(text);
}
