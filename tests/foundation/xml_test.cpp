/*
 * Checks the XML writer and the callback parser against literal documents and literal bytes.
 * Writer cases print into a memory buffer through Written and compare the bytes; most parser cases
 * run through ScanAllOf, which turns the callbacks of one scan into a list of Report values in
 * document order. The handler has to be set before ScanAll, because the reports come out during
 * that call. ReadsWhatTheWriterWrites joins both halves: the bytes from Written go straight into
 * the parser, so a change to the escaping on one side shows up there.
 */
#include "foundation/xmlparser.h"
#include "foundation/xmlwriter.h"

#include "foundation/exceptions.h"
#include "support/testutil.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Hands a fresh write-only buffer to the callable and returns the bytes it left there. Because the
// result is a QByteArray, cases can expect raw single bytes such as \xE4 and not just text.
template <class F>
QByteArray Written(F &&write) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return buffer.data();
}

// One parser callback kept as plain values, so a whole scan can be compared with an expected list
// by ==. QString's == treats a null and an empty string as equal, so "" in an expected row matches
// either.
struct Report {
    TPartType type;
    QString path, element, value, attrName, attrValue;
    Report(TPartType t, QString p, QString e, QString v, QString an, QString av)
        : type(t), path(std::move(p)), element(std::move(e)), value(std::move(v)), attrName(std::move(an)),
          attrValue(std::move(av)) {}
    // Lets expected rows be written as plain literals, read as UTF-8. The recorder passes QStrings
    // and takes the other constructor.
    Report(TPartType t, const char *p, const char *e, const char *v, const char *an, const char *av)
        : Report(t, QString::fromUtf8(p), QString::fromUtf8(e), QString::fromUtf8(v), QString::fromUtf8(an),
                 QString::fromUtf8(av)) {}
    bool operator==(const Report &o) const {
        return type == o.type && path == o.path && element == o.element && value == o.value &&
               attrName == o.attrName && attrValue == o.attrValue;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Report. Without it a failed list comparison would print the objects as raw bytes. The part type
// appears as its enum number.
void PrintTo(const Report &r, std::ostream *os) {
    *os << int(r.type) << " " << r.path.toStdString() << " " << r.element.toStdString() << " ["
        << r.value.toStdString() << "] " << r.attrName.toStdString() << "=" << r.attrValue.toStdString();
}

// The returned handler holds a reference to the list, so the list must outlive the scan. Reports
// are appended, never cleared: a second scan into the same list continues it.
TjxXMLParserScanline Recorder(QList<Report> &into) {
    return [&into](TjxXMLParser *, TPartType t, const QString &p, const QString &e, const QString &v,
                   const QString &an, const QString &av) { into.append(Report{t, p, e, v, an, av}); };
}

// An exception from ScanAll passes through to the caller, and the reports gathered so far go with
// it. A test that needs them after a failure has to own the list and the parser itself.
QList<Report> ScanAllOf(const QByteArray &doc) {
    QList<Report> reports;
    TjxXMLParser parser;
    parser.SetBuffer(doc);
    parser.SetOnScanLine(Recorder(reports));
    parser.ScanAll();
    return reports;
}

} // namespace

// Characters from 124 upwards become decimal references, which is why "{" (123) stays and "|"
// (124) does not. CR and LF are written as references, while a tab and \x01 stay raw. A surrogate
// pair yields one reference to the full code point: U+1F600 is written as &#128512;, not as two
// halves.
TEST(XmlWriter, EscapeTable) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("a<b&ä"), QStringLiteral("a&lt;b&amp;&#228;")},
        {QStringLiteral("x\r\ny"), QStringLiteral("x&#13;&#10;y")},
        {QStringLiteral("€"), QStringLiteral("&#8364;")},
        {QStringLiteral("{|}~"), QStringLiteral("{&#124;&#125;&#126;")},
        {QStringLiteral("'\">"), QStringLiteral("&apos;&quot;&gt;")},
        {QString::fromUcs4(U"a\U0001F600b"), QStringLiteral("a&#128512;b")},
        {QStringLiteral("\t\x01"), QStringLiteral("\t\x01")},
    };
    for (const auto &c : cases) EXPECT_EQ(XmlEscape(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(XmlAttribute(QStringLiteral("v"), QStringLiteral("a\"b")), QStringLiteral("v=\"a&quot;b\""));
    // An empty value or an empty name makes the whole attribute vanish, so the writer never prints
    // v="".
    EXPECT_EQ(XmlAttribute(QStringLiteral("v"), QString()), QString());
    EXPECT_EQ(XmlAttribute(QString(), QStringLiteral("x")), QString());
}

// The first flag of XmlWriteElement picks the escaping: true writes ä as &#228;, false as the
// single byte E4. The second one skips an empty value, but an element with attribute text is still
// written, as <E a="1"></E> shows. The skip switch of XmlWriteFloat also covers values close to
// zero: 5e-12 is left out, while 1e-12 without the switch prints as 1E-12. Day 0 is an empty
// element for XmlWriteDate but 1899-12-30 for XmlWriteIsoDate. The long negative integer lies just
// beyond 2^53, so a detour through double would change its last digit.
TEST(XmlWriter, ValueFormsAndSkipSwitches) {
    const QString n = QStringLiteral("E");
    const struct {
        QByteArray actual;
        QByteArray expected;
    } cases[] = {
        {Written([&](QIODevice &s) { XmlWriteElement(s, n, QString(), true, true); }), ""},
        {Written([&](QIODevice &s) { XmlWriteElement(s, n, QString(), true, false); }), "<E></E>"},
        {Written([&](QIODevice &s) { XmlWriteElement(s, n, QStringLiteral("ä<"), true, false); }),
         "<E>&#228;&lt;</E>"},
        {Written([&](QIODevice &s) { XmlWriteElement(s, n, QStringLiteral("ä"), false, false); }), "<E>\xE4</E>"},
        {Written([&](QIODevice &s) { XmlWriteElementAttr(s, n, QStringLiteral("a=\"1\""), QString(), true, true); }),
         "<E a=\"1\"></E>"},
        {Written([&](QIODevice &s) { XmlWriteTagAttr(s, n, XmlAttribute(QStringLiteral("a"), QString()), false); }),
         "<E>"},
        {Written([&](QIODevice &s) { XmlWriteTagAttr(s, n, QStringLiteral("a=\"1\""), true); }), "</E>"},
        {Written([&](QIODevice &s) { XmlWriteBool(s, n, true, false, false); }), "<E>1</E>"},
        {Written([&](QIODevice &s) { XmlWriteBool(s, n, false, false, true); }), "<E>false</E>"},
        {Written([&](QIODevice &s) { XmlWriteBool(s, n, false, true, true); }), ""},
        {Written([&](QIODevice &s) { XmlWriteBoolAttr(s, n, QStringLiteral("k=\"v\""), true, true, true); }),
         "<E k=\"v\">true</E>"},
        {Written([&](QIODevice &s) { XmlWriteInt64(s, n, true, 0); }), ""},
        {Written([&](QIODevice &s) { XmlWriteInt64(s, n, false, -9007199254740993LL); }),
         "<E>-9007199254740993</E>"},
        {Written([&](QIODevice &s) { XmlWriteFloat(s, n, true, 5e-12); }), ""},
        {Written([&](QIODevice &s) { XmlWriteFloat(s, n, true, 2.5); }), "<E>2.5</E>"},
        {Written([&](QIODevice &s) { XmlWriteFloat(s, n, false, 1e-12); }), "<E>1E-12</E>"},
        {Written([&](QIODevice &s) { XmlWriteDate(s, n, 0); }), "<E></E>"},
        {Written([&](QIODevice &s) { XmlWriteDate(s, n, EncodeDate(2024, 3, 5)); }), "<E>20240305</E>"},
        {Written([&](QIODevice &s) { XmlWriteDateTime(s, n, EncodeDate(2024, 3, 5) + 0.5); }),
         "<E>20240305120000</E>"},
        {Written([&](QIODevice &s) { XmlWriteIsoDate(s, n, false, 0); }), "<E>1899-12-30</E>"},
        {Written([&](QIODevice &s) { XmlWriteIsoDate(s, n, true, 0); }), ""},
    };
    for (const auto &c : cases) EXPECT_EQ(c.actual, c.expected);

    // no length limit on one value
    const QString longValue(100000, QLatin1Char('x'));
    // 100000 characters plus 3 for <E> and 4 for </E>.
    EXPECT_EQ(Written([&](QIODevice &s) { XmlWriteElement(s, n, longValue, true, false); }).size(), 100007);
}

TEST(XmlWriter, DatesAndDurations) {
    // A date and time is a day number plus a fraction of a day, so the two encoded parts simply
    // add up.
    EXPECT_EQ(XmlIsoStrToDateTime(QStringLiteral("2024-03-05 12:30:15")),
              EncodeDate(2024, 3, 5) + EncodeTime(12, 30, 15, 0));
    EXPECT_EQ(XmlIsoStrToDateTime(QStringLiteral("2024-03-05")), EncodeDate(2024, 3, 5));
    // The form is right here but the day does not exist, as with hour 25 below. Both raise instead
    // of rolling over into the next month or day.
    EXPECT_THROW(XmlIsoStrToDateTime(QStringLiteral("2024-02-30")), EConvertError);
    EXPECT_THROW(XmlIsoStrToDateTime(QStringLiteral("2024-02-03 25:00:00")), EConvertError);
    // The fraction is cut off, not rounded: 30.9 days give P30D.
    EXPECT_EQ(DaysToDuration(30.9), QStringLiteral("P30D"));
    for (double d : {0.0, 30.0, 365.0, -2.0}) EXPECT_EQ(DurationToDays(DaysToDuration(d)), d);
    // Malformed durations give 0 and do not raise, so the result alone does not tell a bad text
    // from a duration of zero days. Fractions, years and lower-case letters count as malformed.
    for (const char *bad : {"", "P", "PD", "30", "P3.5D", "P1Y", "p3d"})
        EXPECT_EQ(DurationToDays(QString::fromLatin1(bad)), 0) << bad;
}

// A start tag is reported once with an empty attribute name and then once more for its attribute.
// The path of a start tag already includes the element, while that of an end tag is the parent's:
// </Name> arrives as /Data/Glas with element Name. The declaration and the comment report nothing.
TEST(XmlParser, ReportsPartsWithElementPaths) {
    const QList<Report> r =
        ScanAllOf("<?xml version=\"1.0\"?><!-- c --><Data v=\"1\"><Glas><Name>A&amp;B</Name></Glas></Data>");
    const QList<Report> expected{
        {ptStartTag, "/Data", "Data", "", "", ""},
        {ptStartTag, "/Data", "Data", "", "v", "1"},
        {ptStartTag, "/Data/Glas", "Glas", "", "", ""},
        {ptStartTag, "/Data/Glas/Name", "Name", "", "", ""},
        {ptContent, "/Data/Glas/Name", "Name", "A&B", "", ""},
        {ptEndTag, "/Data/Glas", "Name", "", "", ""},
        {ptEndTag, "/Data", "Glas", "", "", ""},
        {ptEndTag, "", "Data", "", "", ""},
    };
    EXPECT_EQ(r, expected);
}

// The element name of a content report is the one last started, and an end tag clears it: "x"
// comes with "a", but "y" after <b/> comes with an empty name although the path is /a again. An
// empty tag is followed by an end tag report of its own, so handlers can count on the pair. The
// line break before </a> is reported as content, and CDATA text keeps its & unresolved.
TEST(XmlParser, WhitespaceEmptyTagsAndTheRememberedElement) {
    const QList<Report> r = ScanAllOf("<a>x<b k='v'/>y<![CDATA[<&>]]>\n</a>");
    const QList<Report> expected{
        {ptStartTag, "/a", "a", "", "", ""},
        {ptContent, "/a", "a", "x", "", ""},
        {ptEmptyTag, "/a/b", "b", "", "", ""},
        {ptEmptyTag, "/a/b", "b", "", "k", "v"},
        {ptEndTag, "/a", "b", "", "", ""},
        {ptContent, "/a", "", "y", "", ""},
        {ptCData, "/a", "", "<&>", "", ""},
        {ptContent, "/a", "", "\n", "", ""},
        {ptEndTag, "", "a", "", "", ""},
    };
    EXPECT_EQ(r, expected);
}

// The outer handler pushes the inner one on the first report of Sub or Leer, and the switch takes
// effect at once: the attribute of Sub already goes to the inner handler. The inner one pops
// itself on the matching end tag, which it still receives. Leer works the same way because an
// empty tag reports its end as well.
TEST(XmlParser, HandlerStack) {
    TjxXMLParser parser;
    QList<Report> outer, inner;
    auto innerHandler = [&](TjxXMLParser *sender, TPartType t, const QString &p, const QString &e,
                            const QString &v, const QString &an, const QString &av) {
        inner.append(Report{t, p, e, v, an, av});
        // The name has to be checked here, since the end of the nested X also arrives and must not
        // pop the handler early.
        if (t == ptEndTag && (e == QLatin1String("Sub") || e == QLatin1String("Leer"))) sender->PopScanlineProc();
    };
    parser.SetOnScanLine([&](TjxXMLParser *sender, TPartType t, const QString &p, const QString &e,
                             const QString &v, const QString &an, const QString &av) {
        outer.append(Report{t, p, e, v, an, av});
        if ((t == ptStartTag || t == ptEmptyTag) && an.isEmpty() && (e == QLatin1String("Sub") || e == QLatin1String("Leer")))
            sender->PushScanlineProc(innerHandler);
    });
    parser.SetBuffer("<R><Sub a=\"1\"><X>t</X></Sub><Leer/><Y>u</Y></R>");
    parser.ScanAll();
    EXPECT_EQ(inner.size(), 6); // attribute, X start, content, X end, Sub end, Leer end
    EXPECT_EQ(inner.first(), (Report{ptStartTag, "/R/Sub", "Sub", "", "a", "1"}));
    EXPECT_EQ(inner.last(), (Report{ptEndTag, "/R", "Leer", "", "", ""}));
    EXPECT_EQ(outer.size(), 7); // R, Sub, Leer, Y start, Y content, Y end, R end
    EXPECT_EQ(outer.last(), (Report{ptEndTag, "", "R", "", "", ""}));
    // Both pushes have been popped by now. One more pop raises, and the handler given to
    // SetOnScanLine is not part of what can be popped.
    EXPECT_THROW(parser.PopScanlineProc(), Exception);
}

// The comparison ignores case, passes over comments and empty tags such as <leer/>, and is false
// when the document has no start tag. It looks at the first start tag alone: <Other> settles the
// last case. A parser can be given a new buffer without being built anew.
TEST(XmlParser, CompareFirstStartTag) {
    TjxXMLParser parser;
    parser.SetBuffer("<?xml version=\"1.0\"?>");
    EXPECT_FALSE(parser.CompareFirstStartTag(QStringLiteral("Data")));
    parser.SetBuffer("<!-- x --><leer/><data><a/></data>");
    EXPECT_TRUE(parser.CompareFirstStartTag(QStringLiteral("DATA")));
    parser.SetBuffer("<Other></Other>");
    EXPECT_FALSE(parser.CompareFirstStartTag(QStringLiteral("Data")));
}

TEST(XmlParser, ReadsWhatTheWriterWrites) {
    // Holds what could get lost on the way: line breaks, control characters, a supplementary
    // character, quotes and a NUL in the middle. The literal text &#13; must come back as these
    // five characters, which works because its & is escaped too.
    const QString tricky = QStringLiteral("Zeile1\r\nZeile2\t\x01 &#13; <ä€> ") + QString::fromUcs4(U"\U0001F600") +
                           QStringLiteral(" \"'|~") + QChar(0) + QStringLiteral("nach NUL");
    QByteArray doc = Written([&](QIODevice &s) {
        XmlWriteTag(s, QStringLiteral("Data"), false);
        XmlWriteElement(s, QStringLiteral("T"), tricky, true, false);
        XmlWriteElementAttr(s, QStringLiteral("A"), XmlAttribute(QStringLiteral("v"), tricky), QString(), true, false);
        // This one byte E4 followed by < is not valid UTF-8, so the undeclared document is read as
        // Windows-1252. The other values are escaped to ASCII and read the same in both encodings.
        XmlWriteElement(s, QStringLiteral("R"), QStringLiteral("ä"), false, false); // raw Windows-1252 byte
        XmlWriteTag(s, QStringLiteral("Data"), true);
    });
    EXPECT_TRUE(doc.contains('\0')); // a raw NUL is written and read like any control character
    doc.append(QByteArray(2, '\0')); // a terminator after the document is dropped
    const QList<Report> r = ScanAllOf(doc);
    // Data start; T start, content, end; A start, attribute, end; R start, content, end; Data end.
    // That puts the three values at 2, 5 and 8, and the appended zero bytes add no report.
    ASSERT_EQ(r.size(), 11);
    EXPECT_EQ(r[2].value, tricky);
    EXPECT_EQ(r[5].attrValue, tricky);
    EXPECT_EQ(r[8].value, QStringLiteral("ä"));
}

TEST(XmlParser, DecodesUtf8WhenDeclared) {
    const QList<Report> r = ScanAllOf("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA4</a>");
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[1].value, QStringLiteral("ä"));
    EXPECT_EQ(ScanAllOf("\xEF\xBB\xBF<a>\xE2\x82\xAC</a>")[1].value, QStringLiteral("€"));
    // The lone byte 80 makes the document Windows-1252, where it is the euro sign. An unknown
    // entity, a bare & and a reference to character 0 stay as written, while the hexadecimal
    // reference is resolved.
    EXPECT_EQ(ScanAllOf("<a>\x80 &unknown; & &#0; &#x20AC;</a>")[1].value, QStringLiteral("€ &unknown; & &#0; €"));
}

// The byte 80 tells the tables apart: a euro sign in Windows-1252, the control character U+0080 in
// ISO-8859-1. US-ASCII limits just the raw bytes, so references such as &#8364; still give
// characters beyond it.
TEST(XmlParser, EncodingFromTheDeclarationOrTheBytes) {
    const struct {
        const char *doc;
        const char16_t *text; // of <a>
    } cases[] = {
        // no declaration: UTF-8 when the bytes are valid UTF-8, else Windows-1252
        {"<a>\xC3\xA4\xE2\x82\xAC</a>", u"ä€"},
        {"<?xml version=\"1.0\"?><a x=\"\xC3\xB6\">\xC3\xA4</a>", u"ä"},
        {"<a>\xE4\x80</a>", u"ä€"},
        {"<a>\xC3\xA4 \xE4</a>", u"Ã¤ ä"}, // one byte that is no UTF-8 decides for the whole document
        // declared: honoured even where the bytes would read as UTF-8
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xC3\xA4\x80</a>", u"Ã¤€"},
        {"<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE4\x80\xA4</a>", u"ä\u0080¤"},
        {"<?xml version=\"1.0\" encoding=\"iso-8859-15\" ?><a>\xE4\xA4\xBD\xA6</a>", u"ä€œŠ"},
        {"<?xml version=\"1.0\" encoding = \"utf-8\"?><a>\xE2\x82\xAC</a>", u"€"},
        {"<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a x=\"&#228;\">a&#8364;</a>", u"a€"},
        {"<?xml version='1.0' encoding='ascii'?><a>z</a>", u"z"},
        {"\xEF\xBB\xBF<a>\xE2\x82\xAC</a>", u"€"},
    };
    for (const auto &c : cases) {
        QList<Report> reports = ScanAllOf(c.doc);
        // Tags and attributes are reported too, so the list is cut down to the content. The size
        // check below also guards the access to the first element.
        reports.removeIf([](const Report &r) { return r.type != ptContent; });
        ASSERT_EQ(reports.size(), 1) << c.doc;
        EXPECT_EQ(reports[0].value, QString::fromUtf16(c.text)) << c.doc;
    }
    const QList<Report> withAttribute = ScanAllOf("<a x=\"\xC3\xB6\"/>");
    ASSERT_GE(withAttribute.size(), 2);
    EXPECT_EQ(withAttribute[1].attrName, QStringLiteral("x"));
    EXPECT_EQ(withAttribute[1].attrValue, QStringLiteral("ö"));
}

TEST(XmlParser, OtherEncodingsAreRefused) {
    EXPECT_THROW_MSG(ScanAllOf("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>"), EjxException,
                     QStringLiteral("\r\n\r\nTXmlParser.Scan\r\n\r\nXML-Dokument: Zeichenkodierung \"UTF-16\" wird "
                                    "nicht unterstützt (nur UTF-8, US-ASCII, Windows-1252, ISO-8859-1 und ISO-8859-15)\r\n\r\n"));
    // The UTF-16 documents carry an explicit length because a zero byte would otherwise end the
    // literal. Two start with a byte order mark, in either byte order; the last has none and shows
    // itself by the zero after each ASCII character.
    const QByteArray refused[] = {
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a/>",
        QByteArray("\xFF\xFE<\0a\0/\0>\0", 10),
        QByteArray("\xFE\xFF\0<\0a\0/\0>", 10),
        QByteArray("<\0?\0x\0m\0l\0", 10),
    };
    for (const QByteArray &doc : refused) {
        TjxXMLParser parser;
        parser.SetBuffer(doc);
        // Both entry points refuse the document, and the first failure does not let the second
        // call through.
        EXPECT_THROW(parser.CompareFirstStartTag(QStringLiteral("a")), EjxException) << doc.toHex().toStdString();
        EXPECT_THROW(parser.ScanAll(), EjxException);
    }
}

TEST(XmlParser, AnAsciiDocumentRefusesBytesAbove127) {
    const QString message = QStringLiteral("\r\n\r\nTXmlParser.Scan\r\n\r\nXML-Dokument fehlerhaft (Zeile 3): Das Byte 0x%1 "
                                           "liegt außerhalb von ASCII, das Dokument ist aber als US-ASCII "
                                           "gekennzeichnet\r\n\r\n");
    // valid UTF-8 and a lone Windows-1252 byte alike, in content, a name or an attribute
    const struct {
        const char *doc;
        const char *byte;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<a>\n<b>\xC3\xA4</b></a>", "C3"},
        {"<?xml version=\"1.0\" encoding=\"ascii\"?>\n<a>\n<b x=\"\xE4\"/></a>", "E4"},
        {"<?xml version=\"1.0\" encoding=\"us-ascii\"?>\n\n<\x80/>", "80"},
    };
    for (const auto &c : cases) {
        TjxXMLParser parser;
        parser.SetBuffer(c.doc);
        EXPECT_THROW_MSG(parser.ScanAll(), EjxException, message.arg(QLatin1String(c.byte)));
        EXPECT_THROW(parser.CompareFirstStartTag(QStringLiteral("a")), EjxException);
    }
}

TEST(XmlParser, SurrogateReferencesOfOlderWriters) {
    // A pair of references is one character, a lone one its own code unit.
    EXPECT_EQ(XmlResolveReferences(QStringLiteral("a&#55357;&#56832;b&#xD83D;&#xDE00;")),
              QString::fromUcs4(U"a\U0001F600b\U0001F600"));
    EXPECT_EQ(XmlResolveReferences(QStringLiteral("&#55357;x&#56832;")),
              QChar(0xD83D) + QStringLiteral("x") + QChar(0xDE00));
    // A high half followed by a reference that is not a low half must not swallow it: the &amp;
    // still becomes &.
    EXPECT_EQ(XmlResolveReferences(QStringLiteral("&#55357;&amp;")), QChar(0xD83D) + QStringLiteral("&"));
}

TEST(XmlParser, MalformedDocumentsRaise) {
    const char *bad[] = {
        "<Data><Glas><Name>x</Name>",  // ends inside open elements
        "<Data><Glas></Data>",          // end tag of another element
        "<Data></Data></Extra>",        // end tag without open element
        "<Data><Glas",                  // unterminated tag
        "<Data a=1></Data>",            // unquoted attribute
        "<Data a=\"1></Data>",          // unterminated attribute value
        "<Data><!-- x </Data>",         // unterminated comment
        "<Data><![CDATA[x</Data>",      // unterminated CDATA
        "<Data><?pi x</Data>",          // unterminated processing instruction
        "<Data>< x/></Data>",           // tag without name
        "<",
    };
    // A fresh parser and list for each document, so no open elements or reports carry over. The
    // handler may well be called before the error turns up.
    for (const char *doc : bad) {
        QList<Report> reports;
        TjxXMLParser parser;
        parser.SetBuffer(doc);
        parser.SetOnScanLine(Recorder(reports));
        EXPECT_THROW(parser.ScanAll(), EjxException) << doc;
    }
    try {
        ScanAllOf("<Data>\n<Glas>\n");
        FAIL();
    } catch (const EjxException &e) {
        // The message lists the elements still open from the outside in, which tells a user where
        // the document was cut off.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Dokument endet in offenen Elementen <Data><Glas>")))
            << e.Message().toStdString();
    }
}
