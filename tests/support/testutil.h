#pragma once
// Small helpers shared by the tests.

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << b.toHex(' ').toStdString(); }
inline void PrintTo(const QSize &s, std::ostream *os) { *os << s.width() << 'x' << s.height(); }
inline void PrintTo(const QRect &r, std::ostream *os) {
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

// Bytes from a hex text such as "05 00 80 FF 3F".
inline QByteArray Hex(const char *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

// The child of aParent of type T with the object name. A missing one stops
// the test with a message that names it.
template <class T> T *NamedChild(const QObject &aParent, const QString &aName) {
    T *child = aParent.findChild<T *>(aName);
    if (!child)
        throw std::runtime_error("no " + std::string(T::staticMetaObject.className()) + " named \"" +
                                 aName.toStdString() + "\" in \"" + aParent.objectName().toStdString() + "\"");
    return child;
}

// Path of a fixture file under tests/data.
QString TestDataPath(const QString &name);

// The SF6 test archive (tests/data/sf6/basic) as a zip file; its path.
QString WriteSf6Archive(const QString &aFile);

// An installed font family that Qt lists once per foundry ("C059 [urw]",
// "C059 [UKWN]"), by its plain name; empty when this computer has none.
QString FamilyOfSeveralFoundries();

// The first English text of the zip library or the C library (strerror) that
// the message holds; empty when it holds none.
QString EnglishLibraryText(const QString &aMessage);

// Runs the statement and returns the message of the exception of type E it throws.
#define EXPECT_THROW_MSG(statement, E, expected)                                    \
    do {                                                                            \
        bool thrown_ = false;                                                       \
        try {                                                                       \
            statement;                                                              \
        } catch (const E &e_) {                                                     \
            thrown_ = true;                                                         \
            EXPECT_EQ(e_.Message(), QString(expected));                             \
        }                                                                           \
        EXPECT_TRUE(thrown_) << "expected " #E;                                     \
    } while (0)
