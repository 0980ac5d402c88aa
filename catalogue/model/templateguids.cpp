/*
 * Keeps template GUIDs unique within one registry and finds a free name for a copy by counting up.
 */
#include "catalogue/model/templateguids.h"

#include "foundation/exceptions.h"

void TVskxTemplateGuids::RegisterTemplateGuid(const QString &aGuid) {
    if (fGuids.contains(aGuid))
        RaiseJxError(QStringLiteral("TVskxTemplateGuids.RegisterTemplateGuid"),
                     QStringLiteral("Doppelter Schlüssel: ") + aGuid);
    fGuids.insert(aGuid);
}

TVskxTemplateGuid::~TVskxTemplateGuid() {
    if (fRegistry && !fGuid.isEmpty()) fRegistry->UnregisterTemplateGuid(fGuid);
}

void TVskxTemplateGuid::SetGuid(const QString &aGuid, bool aIgnoreIfExists, const QString &aOperation) {
    // An empty GUID is never registered here, so with a registry it normally counts as free and
    // clears the holder. Without one, only the holder's own value counts as taken.
    const bool exists = fRegistry ? fRegistry->TemplateGuidExists(aGuid) : aGuid == fGuid;
    if (exists) {
        if (aIgnoreIfExists) return;
        RaiseJxError(aOperation, QStringLiteral("Guid schon vorhanden"));
    }
    if (fRegistry) {
        // The new GUID goes in before the old one is given up, so an error while registering
        // leaves the old one held.
        if (!aGuid.isEmpty()) fRegistry->RegisterTemplateGuid(aGuid);
        if (!fGuid.isEmpty()) fRegistry->UnregisterTemplateGuid(fGuid);
    }
    fGuid = aGuid;
}

QString CopyDescription(const QString &aWanted, const std::function<bool(const QString &)> &aExists) {
    if (!aExists(aWanted)) return aWanted;
    for (qint64 n = 1;; ++n) {
        const QString candidate = aWanted + QStringLiteral(" (Kopie ") + QString::number(n) + QLatin1Char(')');
        if (!aExists(candidate)) return candidate;
    }
}
