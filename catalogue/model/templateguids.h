#pragma once
// Template GUIDs and copy names.
//
// Node-group templates of the combination trees are identified by a GUID that
// is unique among the templates of one catalogue. Each catalogue root keeps
// its own registry, so a document's catalogue, an alternative catalogue and a
// reloaded catalogue never refuse each other's GUIDs; a template gives its
// GUID back when it is freed (TVskxTemplateGuid below).

#include <QSet>
#include <QString>

#include <functional>

// The GUIDs in use in one catalogue (compared with regard to case).
class TVskxTemplateGuids {
public:
    bool TemplateGuidExists(const QString &aGuid) const { return fGuids.contains(aGuid); }
    // Raises for a GUID already present.
    void RegisterTemplateGuid(const QString &aGuid);
    // Removes aGuid when present.
    void UnregisterTemplateGuid(const QString &aGuid) { fGuids.remove(aGuid); }
    int Count() const { return int(fGuids.size()); }

private:
    QSet<QString> fGuids;
};

// The GUID of one template, held in its catalogue's registry for as long as
// the template lives. A template without catalogue (no registry) holds its
// GUID unregistered.
class TVskxTemplateGuid {
public:
    explicit TVskxTemplateGuid(TVskxTemplateGuids *aRegistry) : fRegistry(aRegistry) {}
    ~TVskxTemplateGuid();
    TVskxTemplateGuid(const TVskxTemplateGuid &) = delete;
    TVskxTemplateGuid &operator=(const TVskxTemplateGuid &) = delete;

    const QString &Guid() const { return fGuid; }
    // When aGuid is already in use (the template's own GUID included): nothing
    // with aIgnoreIfExists, else raises "Guid schon vorhanden" with aOperation.
    // Otherwise the old GUID is released and aGuid taken.
    void SetGuid(const QString &aGuid, bool aIgnoreIfExists, const QString &aOperation);

private:
    TVskxTemplateGuids *fRegistry;
    QString fGuid;
};

// aWanted when aExists(aWanted) is False, else the first of
// aWanted + " (Kopie n)" for n = 1, 2, ... that does not exist.
QString CopyDescription(const QString &aWanted, const std::function<bool(const QString &)> &aExists);
