// CreateUnit: writes the C++ source text of a table module from a live table,
// with its overrides and its additional item source.

#include "foundation/language.h"

#include "foundation/stringlist.h"

namespace {

// Counts characters after escaping, without the indent and the quotes around a piece.
constexpr int MaxLiteralPiece = 100;
// Counts the texts' own UTF-16 units before escaping. It is tested after a text has been added, so
// a part may exceed it by the length of its last text.
constexpr int MaxPartTextLength = 40000;

// One character of a C++ string literal, escaped. An escape sequence doubles
// the character (or more, for octal escapes) and is never split across pieces.
QString EscapedChar(const QString &text, qsizetype &i) {
    const QChar c = text[i];
    switch (c.unicode()) {
    case u'"':
        return QStringLiteral("\\\"");
    case u'\\':
        return QStringLiteral("\\\\");
    case u'\r':
        return QStringLiteral("\\r");
    case u'\n':
        return QStringLiteral("\\n");
    case u'\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    // The octal form has a fixed width of three digits, so a digit that follows in the text is not
    // read as part of the escape: U+0001 followed by 7 gives \0017, which the compiler reads as
    // \001 and then 7.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return QStringLiteral("\\%1").arg(uint(c.unicode()), 3, 8, QLatin1Char('0'));
    // A surrogate pair becomes one token of two units. Moving i here makes the caller's loop step
    // past the low half, and the pair cannot be torn apart between two literals.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        ++i;
        return QString(c) + text[i];
    }
    return QString(c);
}

// The text as literal lines: pieces of at most 100 characters with seven blanks
// of indent, the remainder with six; the last line carries aTail.
void AppendLiteral(TStringList &aStrings, const QString &aText, const QString &aTail) {
    QStringList tokens;
    // Holds the escaped length of the tokens from t onwards; each finished piece is subtracted
    // below.
    int length = 0;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        tokens.append(EscapedChar(aText, i));
        length += static_cast<int>(tokens.last().size());
    }
    qsizetype t = 0;
    // A token has at most four characters, so each round takes at least one and the loop ends. 250
    // plain characters give pieces of 100 and 100 and a remainder of 50; exactly 100 give the
    // remainder line alone. When an escape would pass the limit, the piece closes at 97 to 99
    // characters and the escape opens the next one.
    while (length > MaxLiteralPiece) {
        QString piece;
        while (t < tokens.size() && piece.size() + tokens[t].size() <= MaxLiteralPiece) piece += tokens[t++];
        length -= static_cast<int>(piece.size());
        aStrings.Add(QStringLiteral("       \"") + piece + QLatin1Char('"'));
    }
    QString rest;
    while (t < tokens.size()) rest += tokens[t++];
    // This line is written even for an empty text, as "" with the tail, so the statement the
    // caller opened is closed in every case. The compiler joins the adjacent literals into one
    // string.
    aStrings.Add(QStringLiteral("      \"") + rest + QLatin1Char('"') + aTail);
}

// Opens the QStringLiteral call on the case line and lets the tail of the last literal line close
// it, so nothing may be added to aStrings between the two calls.
void AppendCase(TStringList &aStrings, const QString &aName, const QString &aText) {
    aStrings.Add(QStringLiteral("    case ") + aName + QStringLiteral(": return QStringLiteral("));
    AppendLiteral(aStrings, aText, QStringLiteral(");"));
}

// Begins one numbered part, a static function with a switch over the items. ClosePart has to
// follow before any other function is written, because the switch and the body are left open here.
void OpenPart(TStringList &aStrings, const QString &aFunction, int aPart, const QString &aItem) {
    aStrings.Add(QString());
    aStrings.Add(QStringLiteral("static QString ") + aFunction + QString::number(aPart) + QLatin1Char('(') + aItem +
                 QStringLiteral(" aItem)"));
    aStrings.Add(QStringLiteral("{"));
    aStrings.Add(QStringLiteral("    switch (aItem) {"));
}

// The default branch returns an empty string for items that have no case in this part. The
// function that joins the parts takes that as the sign to ask the next one.
void ClosePart(TStringList &aStrings) {
    aStrings.Add(QStringLiteral("    default: return QString();"));
    aStrings.Add(QStringLiteral("    }"));
    aStrings.Add(QStringLiteral("}"));
}

} // namespace

// Adds the module to aStrings section by section and does not clear what is already there. The
// order matters, as the generated code uses the enumeration in the class, and the text functions
// and the name array in the class operations.
void TjxLanguageBaseObject::CreateUnit(TStringList &aStrings, const QString &aTypeSubName) const {
    // An empty argument means the table's own name. With the sub name Main the module gets
    // TjxLanguageItems_Main, TjxLanguageObjectMain and the pointer jxLanguageObjectMain.
    const QString sub = aTypeSubName.isEmpty() ? TypeSubName() : aTypeSubName;
    const QString item = QStringLiteral("TjxLanguageItems_") + sub;
    const QString cls = QStringLiteral("TjxLanguageObject") + sub;
    const QString global = QStringLiteral("jxLanguageObject") + sub;
    const int count = LanguageItemCount();

    QStringList names;
    for (int i = 0; i < count; ++i) names.append(LanguageItemNameFromIndex(i));
    // These two lists run in step: an additional entry goes into both or, when
    // AdditionalLanguageSourceData returns false, into neither.
    QStringList extraNames, extraTexts;
    for (int i = 0; i < AdditionalLanguageSourceCount(); ++i) {
        QString name, value;
        if (AdditionalLanguageSourceData(i, name, value)) {
            extraNames.append(name);
            extraTexts.append(value);
        }
    }
    // The position in this list is the item's number throughout the generated module: as
    // enumerator value, as index into the name array and as item index. The additional items
    // therefore come after the table's own.
    const QStringList allNames = names + extraNames;
    // Becomes the default argument of the two lookup functions. Without any item there is no
    // enumerator to name, so a cast of 0 stands in for it.
    const QString first = allNames.isEmpty() ? QStringLiteral("static_cast<") + item + QStringLiteral(">(0)")
                                             : allNames.first();

    // 1. Module header.
    aStrings.Add(QStringLiteral("// Module jxLanguageData") + sub + QStringLiteral(": the text table ") + sub +
                 QLatin1Char('.'));
    aStrings.Add(QStringLiteral("#include \"foundation/language.h\""));
    aStrings.Add(QString());
    aStrings.Add(QStringLiteral("#include <QString>"));
    aStrings.Add(QStringLiteral("#include <cmath>"));
    aStrings.Add(QStringLiteral("#include <typeinfo>"));
    aStrings.Add(QString());

    // 2. The item enumeration.
    aStrings.Add(QStringLiteral("enum ") + item + QStringLiteral(" : int {"));
    for (qsizetype i = 0; i < allNames.size(); ++i)
        aStrings.Add(QStringLiteral("    ") + allNames[i] + (i + 1 < allNames.size() ? QStringLiteral(",") : QString()));
    aStrings.Add(QStringLiteral("};"));
    aStrings.Add(QString());

    // 3. The class.
    const QStringList declaration = {
        QStringLiteral("class ") + cls + QStringLiteral(" : public TjxLanguageBaseObject {"),
        QStringLiteral("protected:"),
        QStringLiteral("    TjxLanguageTypeArray GetAvailableLanguagesArray() const override;"),
        QStringLiteral("    QString GetLanguageItemOriginalValueFromIndex(TjxLanguageType aLngType, int aIndex, "
                       "bool aRaiseException) const override;"),
        QStringLiteral("public:"),
        QStringLiteral("    ") + cls + QStringLiteral("() { CreateLanguageLists(); }"),
        QStringLiteral("    using TjxLanguageBaseObject::GetLanguageItemOriginalValueFromIndex;"),
        QStringLiteral("    QString TypeSubName() const override;"),
        QStringLiteral("    int LanguageItemCount() const override;"),
        QStringLiteral("    QString LanguageItemNameFromIndex(int aIndex) const override;"),
        QStringLiteral("    ") + item + QStringLiteral(" LanguageItemFromIndex(int aIndex) const;"),
        QStringLiteral("    QString LanguageTypeAsString(") + item + QStringLiteral(" aItem) const;"),
        QStringLiteral("    QString LanguageItemValueFromType(") + item +
            QStringLiteral(" aItem, bool aUseAlternativLanguageIfResultEmpty = true) const;"),
        QStringLiteral("    QString LanguageItemValueFromType(TjxLanguageType aLngType, ") + item +
            QStringLiteral(" aItem, bool aUseAlternativLanguageIfResultEmpty = true) const;"),
        QStringLiteral("    ") + item + QStringLiteral(" LanguageItemFromItemName(const QString &aType, ") + item +
            QStringLiteral(" aDefault = ") + first + QStringLiteral(") const;"),
        QStringLiteral("    ") + item +
            QStringLiteral(" LanguageItemFromItemValue(TjxLanguageType aLngType, const QString &aValue, "
                           "bool aUseAlternativtext, bool aCrReplace, bool aUseAlternativLanguageIfResultEmpty, ") +
            item + QStringLiteral(" aDefault = ") + first + QStringLiteral(") const;"),
        QStringLiteral("};"),
    };
    // The using line in the declaration keeps the base class functions of that name visible, which
    // the override would otherwise hide. The default arguments stand only here, since C++ does not
    // allow them to be repeated at the definitions below.
    aStrings.AddStrings(declaration);
    aStrings.Add(QString());

    // 4. The global instance.
    aStrings.Add(cls + QStringLiteral(" *") + global + QStringLiteral(" = nullptr;"));

    // 5. The text functions of every available language, in type order.
    const TjxLanguageTypeArray languages = GetTypeArrayFromSet(AvailableLanguagesSet());
    for (TjxLanguageType lng : languages) {
        const QString function = QStringLiteral("jxLangStr") + GetLngCodeFromType(lng);
        int part = 1;
        int sum = 0;
        bool anyWritten = false;
        OpenPart(aStrings, function, part, item);
        for (int i = 0; i < count; ++i) {
            // The last argument is the place where the generated LanguageItemValueFromType passes
            // aUseAlternativLanguageIfResultEmpty. With false, a text missing in this language
            // stays empty here instead of being written with the words of another language.
            const QString text = LanguageItemValueFromIndex(lng, i, true, false, false);
            // Empty texts need no case, as the default branch gives the same result. If nothing
            // has been written by the last item, that one is written although it is empty, so a
            // table with items gets at least one case: of three empty texts only the third
            // appears.
            if (text.isEmpty() && (anyWritten || i + 1 < count)) continue;
            AppendCase(aStrings, names[i], text);
            anyWritten = true;
            sum += static_cast<int>(text.size());
            // With 39990 units so far, a text of 50 brings the sum to 40040; the part is closed
            // after it and the next one starts at 0. If this happens at the last item, the new
            // part simply holds nothing but its default branch.
            if (sum > MaxPartTextLength) {
                ClosePart(aStrings);
                OpenPart(aStrings, function, ++part, item);
                sum = 0;
            }
        }
        ClosePart(aStrings);
        // The additional texts belong to a single language and get a part of their own after the
        // regular ones. In the other languages these items have no case and yield an empty string.
        if (lng == AdditionalLanguageLngType() && AdditionalLanguageSourceCount() > 0) {
            OpenPart(aStrings, function, ++part, item);
            for (qsizetype i = 0; i < extraNames.size(); ++i) AppendCase(aStrings, extraNames[i], extraTexts[i]);
            ClosePart(aStrings);
        }
        aStrings.Add(QString());
        aStrings.Add(QStringLiteral("static QString ") + function + QLatin1Char('(') + item + QStringLiteral(" aItem)"));
        aStrings.Add(QStringLiteral("{"));
        // The function without a number asks part 1 and then the others for as long as the result
        // is empty; with three parts, lines for 2 and 3 follow. An item with no text passes
        // through all the parts and comes back empty.
        aStrings.Add(QStringLiteral("    QString result = ") + function + QStringLiteral("1(aItem);"));
        for (int p = 2; p <= part; ++p)
            aStrings.Add(QStringLiteral("    if (result.isEmpty()) result = ") + function + QString::number(p) +
                         QStringLiteral("(aItem);"));
        aStrings.Add(QStringLiteral("    return result;"));
        aStrings.Add(QStringLiteral("}"));
    }

    // 6. Separator.
    aStrings.Add(QString());
    for (int i = 0; i < 3; ++i) aStrings.Add(QStringLiteral("// ") + QString(76, QLatin1Char('*')));
    aStrings.Add(QStringLiteral("// ") + cls);
    aStrings.Add(QString());

    // 7. The class operations.
    QString array;
    // Keeps the order in which the table itself lists its languages, while the text functions and
    // the switch below follow the order of the set. The codes must match the enumerators named
    // jxLt plus code.
    for (TjxLanguageType lng : GetAvailableLanguagesArray())
        array += (array.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("jxLt") + GetLngCodeFromType(lng);
    aStrings.Add(QStringLiteral("static const char16_t *const jxLanguageItemNames") + sub + QStringLiteral("[] = {"));
    // C++ has no arrays of length zero, so an empty table gets a placeholder. It is not read,
    // because the generated LanguageTypeAsString turns every index away when the item count is 0.
    if (allNames.isEmpty()) aStrings.Add(QStringLiteral("    nullptr,"));
    // The names go in without escaping, since they also serve as enumerators and so have to be
    // plain identifiers.
    for (const QString &name : allNames) aStrings.Add(QStringLiteral("    u\"") + name + QStringLiteral("\","));
    aStrings.Add(QStringLiteral("};"));
    const QStringList bodies = {
        QString(),
        QStringLiteral("TjxLanguageTypeArray ") + cls + QStringLiteral("::GetAvailableLanguagesArray() const"),
        QStringLiteral("{"),
        QStringLiteral("    return TjxLanguageTypeArray{") + array + QStringLiteral("};"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("QString ") + cls +
            QStringLiteral("::GetLanguageItemOriginalValueFromIndex(TjxLanguageType aLngType, int aIndex, "
                           "bool aRaiseException) const"),
        QStringLiteral("{"),
        QStringLiteral("    const ") + item + QStringLiteral(" item = static_cast<") + item + QStringLiteral(">(aIndex);"),
        QStringLiteral("    switch (aLngType) {"),
    };
    // The generated function casts the index without checking it. An index outside the table
    // reaches the default branch of each part and gives an empty string.
    aStrings.AddStrings(bodies);
    for (TjxLanguageType lng : languages)
        aStrings.Add(QStringLiteral("    case jxLt") + GetLngCodeFromType(lng) + QStringLiteral(": return jxLangStr") +
                     GetLngCodeFromType(lng) + QStringLiteral("(item);"));
    // Includes the additional items, which are ordinary items in the generated class: 10 items and
    // 2 additional ones give 12, and the additional ones have the indexes 10 and 11.
    const QString itemCount = QString::number(allNames.size());
    const QStringList tail = {
        QStringLiteral("    default:"),
        QStringLiteral("        if (aRaiseException)"),
        QStringLiteral("            throw Exception(QStringLiteral(\"") + cls +
            QStringLiteral(".GetLanguageItemOriginalValueFromIndex -> aLagtype unbekannt\"));"),
        QStringLiteral("        return QString();"),
        QStringLiteral("    }"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("QString ") + cls + QStringLiteral("::TypeSubName() const"),
        QStringLiteral("{"),
        QStringLiteral("    return QStringLiteral(\"") + sub + QStringLiteral("\");"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("int ") + cls + QStringLiteral("::LanguageItemCount() const"),
        QStringLiteral("{"),
        QStringLiteral("    return ") + itemCount + QLatin1Char(';'),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("QString ") + cls + QStringLiteral("::LanguageItemNameFromIndex(int aIndex) const"),
        QStringLiteral("{"),
        QStringLiteral("    return LanguageTypeAsString(LanguageItemFromIndex(aIndex));"),
        QStringLiteral("}"),
        QString(),
        item + QLatin1Char(' ') + cls + QStringLiteral("::LanguageItemFromIndex(int aIndex) const"),
        QStringLiteral("{"),
        QStringLiteral("    CheckItemIndexInRange(aIndex, QStringLiteral(\"") + cls +
            QStringLiteral(".LanguageItemFromIndex\"));"),
        QStringLiteral("    return static_cast<") + item + QStringLiteral(">(aIndex);"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("QString ") + cls + QStringLiteral("::LanguageTypeAsString(") + item + QStringLiteral(" aItem) const"),
        QStringLiteral("{"),
        QStringLiteral("    if (aItem < 0 || aItem >= ") + itemCount + QStringLiteral(") return QString();"),
        QStringLiteral("    return QString::fromUtf16(jxLanguageItemNames") + sub + QStringLiteral("[aItem]);"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("QString ") + cls + QStringLiteral("::LanguageItemValueFromType(") + item +
            QStringLiteral(" aItem, bool aUseAlternativLanguageIfResultEmpty) const"),
        QStringLiteral("{"),
        QStringLiteral("    return LanguageItemValueFromType(GlobalActiveLanguage, aItem, "
                       "aUseAlternativLanguageIfResultEmpty);"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("QString ") + cls + QStringLiteral("::LanguageItemValueFromType(TjxLanguageType aLngType, ") +
            item + QStringLiteral(" aItem, bool aUseAlternativLanguageIfResultEmpty) const"),
        QStringLiteral("{"),
        QStringLiteral("    return LanguageItemValueFromIndex(aLngType, aItem, true, true, "
                       "aUseAlternativLanguageIfResultEmpty);"),
        QStringLiteral("}"),
        QString(),
        item + QLatin1Char(' ') + cls + QStringLiteral("::LanguageItemFromItemName(const QString &aType, ") + item +
            QStringLiteral(" aDefault) const"),
        QStringLiteral("{"),
        QStringLiteral("    const int i = LanguageItemIndexFromItemName(aType);"),
        QStringLiteral("    return i < 0 ? aDefault : static_cast<") + item + QStringLiteral(">(i);"),
        QStringLiteral("}"),
        QString(),
        item + QLatin1Char(' ') + cls +
            QStringLiteral("::LanguageItemFromItemValue(TjxLanguageType aLngType, const QString &aValue, "
                           "bool aUseAlternativtext, bool aCrReplace, bool aUseAlternativLanguageIfResultEmpty, ") +
            item + QStringLiteral(" aDefault) const"),
        QStringLiteral("{"),
        QStringLiteral("    const int i = LanguageItemIndexFromItemValue(aLngType, aValue, aUseAlternativtext, "
                       "aCrReplace, aUseAlternativLanguageIfResultEmpty);"),
        QStringLiteral("    return i < 0 ? aDefault : static_cast<") + item + QStringLiteral(">(i);"),
        QStringLiteral("}"),
        QString(),
        // 8. Start-up and exit.
        QStringLiteral("namespace {"),
        QStringLiteral("struct jxLanguageData") + sub + QStringLiteral("Unit {"),
        QStringLiteral("    jxLanguageData") + sub + QStringLiteral("Unit() { ") + global + QStringLiteral(" = new ") + cls +
            QStringLiteral("(); }"),
        QStringLiteral("    ~jxLanguageData") + sub + QStringLiteral("Unit() { delete ") + global + QStringLiteral("; ") +
            global + QStringLiteral(" = nullptr; }"),
        QStringLiteral("} jxLanguageData") + sub + QStringLiteral("UnitInstance;"),
        QStringLiteral("} // namespace"),
    };
    // In the generated code, LanguageItemNameFromIndex goes through LanguageItemFromIndex and so
    // through CheckItemIndexInRange, whereas LanguageTypeAsString tests the range itself and
    // returns an empty string. The lookups return aDefault for a negative index. The unit object
    // at the end creates the table during static initialisation, deletes it at exit and sets the
    // pointer back to null.
    aStrings.AddStrings(tail);
}
