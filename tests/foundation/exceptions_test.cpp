/*
 * Fixes the exception types and exact message texts of the raise and check helpers, along with the
 * run-time class information they use. The raise functions throw on each call tested here, while
 * the check functions throw when their condition fails and otherwise return. Messages are compared
 * in full, including line breaks, so a change in layout shows up here. Three small classes supply
 * related and unrelated objects for the type checks.
 */
#include "foundation/exceptions.h"

#include "support/testutil.h"

namespace {
// TDog descends from this class and TStone does not, though both share TPersistent. That gives the
// type checks one match and one mismatch.
class TAnimal : public TPersistent {
    JX_CLASS(TAnimal, TPersistent)
};
class TDog : public TAnimal {
    JX_CLASS(TDog, TAnimal)
};
class TStone : public TPersistent {
    JX_CLASS(TStone, TPersistent)
};

const QString CRLF = QStringLiteral("\r\n");
} // namespace

TEST(Exceptions, RaiseJxErrorLayout) {
    EXPECT_THROW_MSG(RaiseJxError(QStringLiteral("Tx.Op"), QStringLiteral("Fehler")), EjxException,
                     CRLF + CRLF + QStringLiteral("Tx.Op") + CRLF + CRLF + QStringLiteral("Fehler") + CRLF + CRLF);
    try {
        RaiseJxError(QStringLiteral("Tx.Op"), QStringLiteral("Fehler"));
    } catch (const Exception &e) {
        // Six line breaks of two characters, 5 for the place and 6 for the text: 12 + 5 + 6 = 23.
        EXPECT_EQ(e.Message().size(), 23);
    }
    // An empty text does not shorten the frame; the breaks before and after it remain, four in a
    // row.
    EXPECT_THROW_MSG(RaiseJxError(QStringLiteral("A"), QString()), EjxException,
                     CRLF + CRLF + QStringLiteral("A") + CRLF + CRLF + CRLF + CRLF);
}

TEST(Exceptions, SiblingsAllCatchableAsException) {
    EXPECT_THROW(CheckNotNil(nullptr, QStringLiteral("A.B"), QStringLiteral("x")), Exception);
    // Index 1 lies just above the range 0 to 0. The type caught is a base of the one thrown, so
    // handlers for the general type work too.
    EXPECT_THROW(CheckIndexRange(1, 0, 0, QStringLiteral("A.B")), EArgumentOutOfRangeException);
    EXPECT_THROW(CheckNotNil(nullptr, QStringLiteral("A.B"), QStringLiteral("x")), EArgumentNilException);
    // EjxException is not a base of the argument exceptions.
    bool caughtAsJx = false;
    // Handlers are tried in order, so the narrower one must stand first; behind the Exception
    // handler it could never run.
    try {
        CheckIndexRange(1, 0, 0, QStringLiteral("A.B"));
    } catch (const EjxException &) {
        caughtAsJx = true;
    } catch (const Exception &) {
    }
    EXPECT_FALSE(caughtAsJx);
}

TEST(Exceptions, CheckNotNil) {
    int x = 0;
    EXPECT_NO_THROW(CheckNotNil(&x, QStringLiteral("A.B"), QStringLiteral("aStrings")));
    EXPECT_THROW_MSG(CheckNotNil(nullptr, QStringLiteral("A.B"), QStringLiteral("aStrings")),
                     EjxArgumentNilException, QStringLiteral("A.B") + CRLF + CRLF + QStringLiteral("aStrings = NIL"));
}

TEST(Exceptions, IndexRange) {
    EXPECT_THROW_MSG(CheckIndexRange(5, 0, 4, QStringLiteral("L.Get")), EjxArgumentOutOfRangeException,
                     QStringLiteral("L.Get -> Index out of Range ") + CRLF + CRLF +
                         QStringLiteral(" Index:5 MinValue:0 MaxValue:4"));
    // An empty list has -1 as its highest index, and the message reports that limit unchanged.
    EXPECT_THROW_MSG(CheckIndexRange(-1, 0, -1, QStringLiteral("L.Get")), EjxArgumentOutOfRangeException,
                     QStringLiteral("L.Get -> Index out of Range ") + CRLF + CRLF +
                         QStringLiteral(" Index:-1 MinValue:0 MaxValue:-1"));
    // Both limits are valid indexes, even where they are equal.
    EXPECT_NO_THROW(CheckIndexRange(0, 0, 0, QStringLiteral("L.Get")));
    EXPECT_NO_THROW(CheckIndexRange(4, 0, 4, QStringLiteral("L.Get")));
    // Raises without checking anything and names the argument, as no limits are known here.
    EXPECT_THROW_MSG(RaiseIndexOutOfRange(7, QStringLiteral("K.SetCode"), QStringLiteral("aIndex")),
                     EjxArgumentOutOfRangeException,
                     QStringLiteral("K.SetCode -> Index out of Range ") + CRLF + CRLF + QStringLiteral("aIndex:7"));
}

TEST(Exceptions, FixedTexts) {
    const QString where = QStringLiteral("TjxCanvasRectangle.GetBorderRect");
    // Builds the frame of RaiseJxError around a text, so the cases below spell out just the part
    // that differs.
    auto jx = [&](const QString &text) { return CRLF + CRLF + where + CRLF + CRLF + text + CRLF + CRLF; };
    EXPECT_THROW_MSG(RaiseCaseNotHandled(where, QStringLiteral("aSide")), EjxException,
                     jx(QStringLiteral("Case-Item nicht berücksichtigt -> aSide")));
    EXPECT_THROW_MSG(RaiseNotImplemented(where), EjxException,
                     jx(QStringLiteral("Funktion nicht vollständig implementiert")));
    EXPECT_THROW_MSG(CheckStringNotEmpty(where, QStringLiteral("aBaseDir"), QString()), EjxException,
                     jx(QStringLiteral("String aBaseDir enthält keine Daten")));
    // A single blank counts as content, since the text is not trimmed before the check.
    EXPECT_NO_THROW(CheckStringNotEmpty(where, QStringLiteral("aBaseDir"), QStringLiteral(" ")));
}

TEST(Exceptions, CheckClassTypeMatrix) {
    TDog dog;
    TStone stone;
    const QString where = QStringLiteral("X.Y");
    // A derived object passes for its base class. The last two arguments choose between an
    // exception and a plain false: the fourth governs a null object, the fifth an object of the
    // wrong class.
    EXPECT_TRUE(CheckClassType(&dog, TAnimal::StaticClass(), where, true, true));
    // The fourth argument is false, so null gives false even though the fifth is true.
    EXPECT_FALSE(CheckClassType(nullptr, TAnimal::StaticClass(), where, false, true));
    // The reverse case: the fourth argument has no say over a wrong class.
    EXPECT_FALSE(CheckClassType(&stone, TAnimal::StaticClass(), where, true, false));
    EXPECT_THROW_MSG(CheckClassType(nullptr, TAnimal::StaticClass(), where, true, false), EjxException,
                     CRLF + CRLF + where + CRLF + CRLF + QStringLiteral("aObject = nil") + CRLF + CRLF);
    EXPECT_THROW_MSG(CheckClassTypeStrict(&stone, TAnimal::StaticClass(), where), EjxException,
                     CRLF + CRLF + where + CRLF + CRLF + QStringLiteral("Klasse TStone nicht vom Type TAnimal") +
                         CRLF + CRLF);
}

TEST(Exceptions, ClassNamesAreExplicit) {
    TDog dog;
    EXPECT_EQ(dog.ClassName(), QStringLiteral("TDog"));
    EXPECT_TRUE(dog.Is<TPersistent>());
    // Compared by address, so each class must have a single class object.
    EXPECT_EQ(TDog::StaticClass().Parent(), &TAnimal::StaticClass());
    // Creates the object from its class object at run time; the caller owns the result, hence the
    // unique_ptr.
    std::unique_ptr<TObject> made(TDog::StaticClass().Create());
    // ASSERT ends the test on null, as the next line uses the pointer.
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ClassName(), QStringLiteral("TDog"));
}
