#pragma once
// Shared pieces of the SF6 exchange tests: archives from fixture folders,
// import and export through the class functions, and the independent check
// of written archives.

#include "catalogue/exchange/sf6files.h"
#include "catalogue/model/dataobject.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

// The member files of tests/data/sf6/<name> (raw bytes) by member name.
QMap<QString, QByteArray> FixtureMembers(const QString &aName);
// A zip archive of the members.
QByteArray ZipOf(const QMap<QString, QByteArray> &aMembers);
// The members of a zip archive, as read by the project's zip reader.
QMap<QString, QByteArray> MembersOf(const QByteArray &aZip);

// A root with a program version, so that it can be saved.
std::unique_ptr<Tvsk6Dataobject> NewRoot();
// Imports the archive; fails the test with the error text when the import fails.
void Import(Tvsk6Dataobject &aRoot, const QByteArray &aZip);
// The document-save export of the root.
QByteArray Export(Tvsk6Dataobject &aRoot);
// The export of the import of the archive.
QByteArray RoundTrip(const QByteArray &aZip);

// Python's zip reader and Windows-1252 codec on the archive: the member
// names in archive order with their compression methods ("Head.dat 8"), and
// the members' bytes. Fails the test when the archive breaks the format.
struct TIndependentRead {
    QStringList NamesAndMethods;
    QMap<QString, QByteArray> Members;
};
TIndependentRead ReadIndependently(const QByteArray &aZip);

// UTF-8 texts as a list.
inline QStringList L(std::initializer_list<const char *> aTexts) {
    QStringList list;
    for (const char *text : aTexts) list << QString::fromUtf8(text);
    return list;
}

// The lines of a Windows-1252 member, without the CR LF.
QStringList LinesOf(const QByteArray &aMember);
