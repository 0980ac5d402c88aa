/*
 * Splits an XML document held in memory into parts, one for each call of Scan: tags, text, CDATA
 * sections, comments, declarations and processing instructions. SetBuffer takes the bytes, and
 * StartScan rewinds and picks the character encoding; after that the raw bytes are walked and only
 * the pieces needed are decoded. This works because the accepted encodings keep the markup
 * characters as single ASCII bytes. Names are interned, so the stack of open elements can compare
 * pointers. Syntax errors go through Fail, which adds the line number.
 */
#include "foundation/xmlscanner.h"

#include "foundation/cp1252.h"
#include "foundation/exceptions.h"

#include <QFile>

#include <cstring>

namespace {

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

inline bool EndsName(char c) { return IsSpace(c) || c == '>' || c == '/' || c == '=' || c == '?'; }

const char *Find(const char *p, const char *end, const char *what) {
    const size_t n = std::strlen(what);
    while (p + n <= end) {
        const void *hit = std::memchr(p, what[0], size_t(end - p));
        if (!hit) return nullptr;
        const char *h = static_cast<const char *>(hit);
        if (h + n > end) return nullptr;
        if (std::memcmp(h, what, n) == 0) return h;
        p = h + 1;
    }
    return nullptr;
}

bool StartsWith(const char *p, const char *end, const char *what) {
    const size_t n = std::strlen(what);
    return size_t(end - p) >= n && std::memcmp(p, what, n) == 0;
}

void AppendCodePoint(QString &out, char32_t cp) {
    if (cp > 0xFFFF) {
        out += QChar(QChar::highSurrogate(cp));
        out += QChar(QChar::lowSurrogate(cp));
    } else {
        out += QChar(char16_t(cp));
    }
}

// The value of a reference "&...;" starting at text[i] (i at '&'), or -1.
// len receives the reference's length.
long long ReferenceValue(const QString &text, qsizetype i, qsizetype &len) {
    const qsizetype semi = text.indexOf(QLatin1Char(';'), i + 1);
    // The limit keeps a stray '&' from pairing with a distant ';'. A long ordinary form such as
    // "&#x10FFFF;" has its ';' 9 characters after the '&'.
    if (semi < 0 || semi - i > 12) return -1;
    const QStringView body = QStringView(text).mid(i + 1, semi - i - 1);
    len = semi - i + 1;
    if (body == u"lt") return '<';
    if (body == u"gt") return '>';
    if (body == u"amp") return '&';
    if (body == u"apos") return '\'';
    if (body == u"quot") return '"';
    if (body.size() < 2 || body[0] != QLatin1Char('#')) return -1;
    bool ok = false;
    long long value = -1;
    if (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X')) {
        if (body.size() < 3) return -1;
        value = body.mid(2).toLongLong(&ok, 16);
    } else {
        value = body.mid(1).toLongLong(&ok, 10);
    }
    // toLongLong also takes a sign or blanks, so "&#+65;" would otherwise pass as 'A'.
    for (QChar c : body.mid(1))
        if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char(' ')) return -1;
    if (!ok || value <= 0 || value > 0x10FFFF) return -1;
    return value;
}

// A high-surrogate reference directly followed by a low-surrogate one (older
// writers escaped UTF-16 units) is one character; a lone surrogate reference
// stands for its own code unit.
long long JoinSurrogateReference(const QString &text, qsizetype i, long long value, qsizetype &len) {
    if (value < 0xD800 || value > 0xDBFF) return value;
    qsizetype lowLen = 0;
    if (i + len < text.size() && text[i + len] == QLatin1Char('&')) {
        const long long low = ReferenceValue(text, i + len, lowLen);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            // For "&#xD83D;&#xDE00;" the value comes in as 0xD83D with len 8; the low half adds
            // another 8, and the result is 0x1F600 with len 16.
            len += lowLen;
            return QChar::surrogateToUcs4(char16_t(value), char16_t(low));
        }
    }
    return value;
}

// The value of encoding="..." in the XML declaration that starts the document
// (after blanks), lower case; empty when there is none.
QByteArray DeclaredEncoding(const char *p, const char *end) {
    while (p < end && IsSpace(*p)) ++p;
    if (!StartsWith(p, end, "<?xml") || p + 5 >= end || !IsSpace(p[5])) return QByteArray();
    const char *close = Find(p, end, "?>");
    if (!close) return QByteArray();
    const QByteArray decl = QByteArray::fromRawData(p + 5, close - p - 5);
    const qsizetype at = decl.indexOf("encoding");
    if (at < 0) return QByteArray();
    qsizetype q = at + 8;
    while (q < decl.size() && IsSpace(decl[q])) ++q;
    if (q >= decl.size() || decl[q] != '=') return QByteArray();
    ++q;
    while (q < decl.size() && IsSpace(decl[q])) ++q;
    if (q >= decl.size() || (decl[q] != '"' && decl[q] != '\'')) return QByteArray();
    const qsizetype e = decl.indexOf(decl[q], q + 1);
    if (e < 0) return QByteArray();
    return decl.mid(q + 1, e - q - 1).trimmed().toLower();
}

// ISO-8859-15: Latin-1 with eight characters replaced.
QString Latin9ToString(const char *begin, qsizetype n) {
    // Latin-1 maps each byte to the code point of the same number, so the differing characters can
    // be exchanged afterwards: byte 0xA4 first becomes U+00A4 and then the euro sign U+20AC.
    QString text = QString::fromLatin1(begin, n);
    for (QChar &c : text) {
        switch (c.unicode()) {
        case 0xA4: c = QChar(0x20AC); break;
        case 0xA6: c = QChar(0x0160); break;
        case 0xA8: c = QChar(0x0161); break;
        case 0xB4: c = QChar(0x017D); break;
        case 0xB8: c = QChar(0x017E); break;
        case 0xBC: c = QChar(0x0152); break;
        case 0xBD: c = QChar(0x0153); break;
        case 0xBE: c = QChar(0x0178); break;
        default: break;
        }
    }
    return text;
}

} // namespace

// Resolves each reference once and does not look at the result again: "&amp;lt;" becomes "&lt;"
// and not "<". A '&' that starts no known reference is copied as it stands and the search goes on
// right behind it, so "&foo;" is unchanged.
QString XmlResolveReferences(const QString &text) {
    qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0) return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (amp >= 0) {
        out.append(QStringView(text).mid(from, amp - from));
        qsizetype len = 0;
        long long value = ReferenceValue(text, amp, len);
        if (value >= 0) value = JoinSurrogateReference(text, amp, value, len);
        if (value < 0) {
            out += QLatin1Char('&');
            from = amp + 1;
        } else {
            AppendCodePoint(out, char32_t(value));
            from = amp + len;
        }
        amp = text.indexOf(QLatin1Char('&'), from);
    }
    out.append(QStringView(text).mid(from));
    return out;
}

const QString TXmlParser::kNone;

void TXmlParser::SetBuffer(const QByteArray &document) {
    // Zero bytes at the end would otherwise be scanned as text after the last tag.
    qsizetype size = document.size();
    while (size > 0 && document[size - 1] == '\0') --size;
    fDocument = document.left(size);
    // Clearing the names leaves fName and the entries of fOpen dangling until StartScan resets
    // them, so the two calls belong together. References to names that a caller kept from the
    // former document end here as well.
    fNames.clear();
    StartScan();
}


bool TXmlParser::LoadFromFile(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    SetBuffer(file.readAll());
    return true;
}

void TXmlParser::StartScan() {
    fPos = fDocument.constData();
    fEnd = fPos + fDocument.size();
    // Must come after fPos and fEnd are set and before fPartStart, because it reads the first
    // bytes and steps over a UTF-8 byte order mark. fNames is left alone, so names handed out
    // earlier outlive a rescan.
    ChooseEncoding();
    fPartStart = fPos;
    fPartType = ptNone;
    fName = &kNone;
    fHasContent = false;
    fAttr.clear();
    fOpen.clear();
}

// The first bytes win over the declaration: a UTF-8 mark settles the matter, and a UTF-16 mark or
// a zero byte beside a leading '<' makes the document unsupported. Only then is the declaration
// read, and without one the bytes decide. Nothing is raised here; Scan reports an unsupported
// encoding when it is called, so loading itself succeeds.
void TXmlParser::ChooseEncoding() {
    fUnsupportedEncoding.clear();
    fNonAscii = nullptr;
    fEncoding = TXmlEncoding::Utf8;
    if (StartsWith(fPos, fEnd, "\xEF\xBB\xBF")) {
        fPos += 3;
        return;
    }
    if (StartsWith(fPos, fEnd, "\xFF\xFE") || StartsWith(fPos, fEnd, "\xFE\xFF") ||
        (fEnd - fPos >= 2 && ((fPos[0] == '<' && fPos[1] == '\0') || (fPos[0] == '\0' && fPos[1] == '<')))) {
        fUnsupportedEncoding = QStringLiteral("UTF-16");
        return;
    }
    const QByteArray declared = DeclaredEncoding(fPos, fEnd);
    // A single byte that breaks UTF-8, such as 0xE4 directly before '<', switches the whole
    // document to Windows-1252.
    if (declared.isEmpty()) {
        // Older files hold Windows-1252 without saying so; other tools write UTF-8 without saying so.
        if (!QByteArrayView(fPos, fEnd - fPos).isValidUtf8()) fEncoding = TXmlEncoding::Windows1252;
    } else if (declared == "utf-8" || declared == "utf8") {
        fEncoding = TXmlEncoding::Utf8;
    } else if (declared == "us-ascii" || declared == "ascii") {
        // A subset of UTF-8: read so, with every byte above 127 refused.
        fEncoding = TXmlEncoding::Utf8;
        for (const char *p = fPos; p < fEnd; ++p) {
            if (static_cast<unsigned char>(*p) < 0x80) continue;
            fNonAscii = p;
            break;
        }
    } else if (declared == "windows-1252" || declared == "cp1252") {
        fEncoding = TXmlEncoding::Windows1252;
    } else if (declared == "iso-8859-1" || declared == "iso_8859-1" || declared == "latin1" ||
               declared == "latin-1") {
        fEncoding = TXmlEncoding::Latin1;
    } else if (declared == "iso-8859-15" || declared == "iso_8859-15" || declared == "latin9" ||
               declared == "latin-9") {
        fEncoding = TXmlEncoding::Latin9;
    } else {
        fUnsupportedEncoding = QString::fromLatin1(declared).toUpper();
    }
}

void TXmlParser::Fail(const char *where, const QString &text) const {
    int line = 1;
    const char *stop = fPartStart ? fPartStart : fDocument.constData();
    for (const char *p = fDocument.constData(); p < stop; ++p)
        if (*p == '\n') ++line;
    RaiseJxError(QString::fromLatin1(where),
                 QStringLiteral("XML-Dokument fehlerhaft (Zeile %1): ").arg(line) + text);
}

QString TXmlParser::Decode(const char *begin, const char *end) const {
    const qsizetype n = end - begin;
    switch (fEncoding) {
    case TXmlEncoding::Utf8: return QString::fromUtf8(begin, n);
    case TXmlEncoding::Latin1: return QString::fromLatin1(begin, n);
    case TXmlEncoding::Latin9: return Latin9ToString(begin, n);
    case TXmlEncoding::Windows1252: break;
    }
    for (const char *p = begin; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return Cp1252ToString(begin, n);
    return QString::fromLatin1(begin, n);
}

QString TXmlParser::DecodeResolved(const char *begin, const char *end) const {
    QString text = Decode(begin, end);
    // The test on the raw bytes is enough, since '&' is one ASCII byte in each accepted encoding.
    // References are resolved after decoding, because they yield code points and not bytes of the
    // document's encoding.
    if (std::memchr(begin, '&', size_t(end - begin))) return XmlResolveReferences(text);
    return text;
}

// Looks the name up by its raw bytes, so it is decoded only on first sight. fName and fOpen keep
// the returned pointer while further names are added; the container must therefore not move its
// elements.
const QString *TXmlParser::Intern(const char *begin, const char *end) {
    const std::string_view key(begin, size_t(end - begin));
    auto it = fNames.find(key);
    if (it == fNames.end()) it = fNames.emplace(std::string(key), Decode(begin, end)).first;
    return &it->second;
}

const char *TXmlParser::ReadName(const char *p, const char *end) const {
    while (p < end && !EndsName(*p) && *p != '<') ++p;
    return p;
}

bool TXmlParser::Scan() {
    if (!fUnsupportedEncoding.isEmpty())
        RaiseJxError(QStringLiteral("TXmlParser.Scan"),
                     QStringLiteral("XML-Dokument: Zeichenkodierung \"") + fUnsupportedEncoding +
                         QStringLiteral("\" wird nicht unterstützt (nur UTF-8, US-ASCII, Windows-1252, "
                                        "ISO-8859-1 und ISO-8859-15)"));
    // Raised at the first call, however far down the byte lies. fPartStart is set to it first, so
    // that Fail counts the lines up to that byte.
    if (fNonAscii) {
        fPartStart = fNonAscii;
        const QString byte = QString::number(static_cast<unsigned char>(*fNonAscii), 16).toUpper();
        Fail("TXmlParser.Scan", QStringLiteral("Das Byte 0x") + byte +
                                    QStringLiteral(" liegt außerhalb von ASCII, das Dokument ist aber als US-ASCII "
                                                   "gekennzeichnet"));
    }
    for (;;) {
        if (!fAttr.isEmpty()) fAttr.clear();
        fName = &kNone;
        fHasContent = false;
        fPartStart = fPos;
        if (fPos >= fEnd) {
            fPartType = ptNone;
            // The end is accepted only when each start tag has met its end tag; "<a><b>" raises
            // and names both.
            if (!fOpen.empty()) {
                QString names;
                for (const QString *n : fOpen) names += QLatin1Char('<') + *n + QLatin1Char('>');
                Fail("TXmlParser.Scan", QStringLiteral("Dokument endet in offenen Elementen ") + names);
            }
            return false;
        }
        if (*fPos != '<') {
            // False comes only with normalisation on, for text of nothing but blanks. ReadContent
            // has then already moved fPos to the next '<' or the end, so the loop advances.
            if (ReadContent()) return true;
            continue; // whitespace skipped by normalisation
        }
        if (fPos + 1 >= fEnd) Fail("TXmlParser.Scan", QStringLiteral("unvollständiges Tag am Dokumentende"));
        const char next = fPos[1];
        if (next == '/')
            ReadEndTag();
        else if (next == '!')
            ReadMarkup();
        else if (next == '?')
            ReadProcessingInstruction();
        else
            ReadTag();
        return true;
    }
}

bool TXmlParser::ReadContent() {
    const void *lt = std::memchr(fPos, '<', size_t(fEnd - fPos));
    const char *stop = lt ? static_cast<const char *>(lt) : fEnd;
    const char *begin = fPos;
    fPos = stop;
    if (fNormalize) {
        // Blanks are trimmed from the raw bytes before references are resolved, so a blank written
        // as "&#32;" is kept.
        const char *b = begin, *e = stop;
        while (b < e && IsSpace(*b)) ++b;
        while (e > b && IsSpace(e[-1])) --e;
        if (b == e) return false;
        begin = b;
        stop = e;
    }
    fPartType = ptContent;
    fContent = DecodeResolved(begin, stop);
    fHasContent = true;
    return true;
}

void TXmlParser::ReadTag() {
    const char *p = fPos + 1;
    const char *nameEnd = ReadName(p, fEnd);
    if (nameEnd == p) Fail("TXmlParser.Scan", QStringLiteral("Tag ohne Namen"));
    fName = Intern(p, nameEnd);
    const QString &name = *fName;
    p = nameEnd;
    // Each round reads one attribute or leaves at '>' or "/>". Line breaks count as blanks, so
    // attributes may spread over several lines.
    for (;;) {
        while (p < fEnd && IsSpace(*p)) ++p;
        if (p >= fEnd) Fail("TXmlParser.Scan", QStringLiteral("unvollständiges Tag <") + name);
        if (*p == '>') {
            fPartType = ptStartTag;
            fOpen.push_back(fName);
            fPos = p + 1;
            return;
        }
        if (*p == '/') {
            if (p + 1 < fEnd && p[1] == '>') {
                fPartType = ptEmptyTag;
                fPos = p + 2;
                return;
            }
            Fail("TXmlParser.Scan", QStringLiteral("unerwartetes '/' im Tag <") + name);
        }
        const char *attrName = p;
        const char *attrNameEnd = ReadName(p, fEnd);
        if (attrNameEnd == attrName)
            Fail("TXmlParser.Scan", QStringLiteral("unerwartetes Zeichen im Tag <") + name);
        p = attrNameEnd;
        while (p < fEnd && IsSpace(*p)) ++p;
        if (p >= fEnd || *p != '=')
            Fail("TXmlParser.Scan", QStringLiteral("Attribut ohne Wert im Tag <") + name);
        ++p;
        while (p < fEnd && IsSpace(*p)) ++p;
        if (p >= fEnd || (*p != '"' && *p != '\''))
            Fail("TXmlParser.Scan", QStringLiteral("Attributwert ohne Anführungszeichen im Tag <") + name);
        const char quote = *p++;
        // Only the same quote closes the value, so '>' and the other quote may stand inside:
        // a="x>'y'" gives x>'y'.
        const void *close = std::memchr(p, quote, size_t(fEnd - p));
        if (!close) Fail("TXmlParser.Scan", QStringLiteral("unvollständiger Attributwert im Tag <") + name);
        const char *valueEnd = static_cast<const char *>(close);
        fAttr.append(TXmlAttr{*Intern(attrName, attrNameEnd), DecodeResolved(p, valueEnd)});
        p = valueEnd + 1;
    }
}

void TXmlParser::ReadEndTag() {
    const char *p = fPos + 2;
    const char *nameEnd = ReadName(p, fEnd);
    // An empty name, as in "</>", needs no test here: ReadTag lets no unnamed element onto the
    // stack, so one of the checks below raises.
    fName = Intern(p, nameEnd);
    const QString &name = *fName;
    p = nameEnd;
    while (p < fEnd && IsSpace(*p)) ++p;
    if (p >= fEnd || *p != '>') Fail("TXmlParser.Scan", QStringLiteral("unvollständiges Endtag </") + name);
    if (fOpen.empty())
        Fail("TXmlParser.Scan", QStringLiteral("Endtag </") + name + QStringLiteral("> ohne offenes Element"));
    if (fOpen.back() != fName) // interned: equal names are the same object
        Fail("TXmlParser.Scan", QStringLiteral("Endtag </") + name + QStringLiteral("> passt nicht zu <") +
                                    *fOpen.back() + QLatin1Char('>'));
    fOpen.pop_back();
    fPartType = ptEndTag;
    fPos = p + 1;
}

// False means that another construct stands here and nothing has changed, so the caller can try
// the next one. The content goes through Decode and not DecodeResolved, so references in comments
// and CDATA stay as written: "<![CDATA[a&amp;b]]>" gives "a&amp;b".
bool TXmlParser::ReadDelimited(const char *open, const char *close, TPartType type, const char *unterminated) {
    if (!StartsWith(fPos, fEnd, open)) return false;
    const char *begin = fPos + std::strlen(open);
    const char *stop = Find(begin, fEnd, close);
    if (!stop) Fail("TXmlParser.Scan", QString::fromUtf8(unterminated));
    fPartType = type;
    fContent = Decode(begin, stop);
    fHasContent = true;
    fPos = stop + std::strlen(close);
    return true;
}

void TXmlParser::ReadMarkup() {
    const char *p = fPos;
    if (ReadDelimited("<!--", "-->", ptComment, "unvollständiger Kommentar")) return;
    if (ReadDelimited("<![CDATA[", "]]>", ptCData, "unvollständiger CDATA-Abschnitt")) return;
    // <!DOCTYPE ...> and other declarations, with an internal subset in [ ].
    int brackets = 0;
    char quote = 0;
    const char *q = p + 2;
    // A '>' ends the declaration only outside quotes and brackets. In "<!DOCTYPE a [<!ENTITY b
    // "x>y">]>" the first '>' lies in quotes and the second in the brackets; ']' brings the count
    // back to 0 and the third ends the part.
    for (; q < fEnd; ++q) {
        const char c = *q;
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            if (brackets > 0) --brackets;
        } else if (c == '>' && brackets == 0) {
            break;
        }
    }
    if (q >= fEnd) Fail("TXmlParser.Scan", QStringLiteral("unvollständige Deklaration <!"));
    fPartType = ptDtdc;
    fContent = Decode(p + 2, q);
    fHasContent = true;
    fPos = q + 1;
}

void TXmlParser::ReadProcessingInstruction() {
    const char *p = fPos + 2;
    const char *close = Find(p, fEnd, "?>");
    if (!close) Fail("TXmlParser.Scan", QStringLiteral("unvollständige Verarbeitungsanweisung <?"));
    const char *nameEnd = p;
    while (nameEnd < close && !IsSpace(*nameEnd)) ++nameEnd;
    const char *body = nameEnd;
    while (body < close && IsSpace(*body)) ++body;
    // The target is not interned but written to one string that the next instruction overwrites; a
    // reference to it must not be kept beyond the next call of Scan.
    fTarget = Decode(p, nameEnd);
    fName = &fTarget;
    fContent = Decode(body, close);
    fHasContent = true;
    fPos = close + 2;
    // The XML declaration gets its own type, and its pseudo-attributes stay in the content as
    // text: "<?xml version="1.0"?>" gives version="1.0".
    if (fTarget == QLatin1String("xml")) {
        fPartType = ptXmlProlog;
        fAttr.clear();
        return;
    }
    fPartType = ptPI;
}
