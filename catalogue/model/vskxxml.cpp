/*
 * Turns trees of nodes into catalogue XML and back. A field table holds the elements of a class in
 * writing order and finds them by name for reading. The writer collects its bytes in one buffer
 * that grows through Grow. The reader loops over the scanner's parts and keeps a stack of open
 * nodes; the top node gets each start tag and may answer it during that call. fStart keeps the
 * first answer, and from it StartElement decides whether to skip the element, close the child or
 * simply go on.
 */
#include "catalogue/model/vskxxml.h"

#include "catalogue/model/vskxnode.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Hash and comparison both fold through here; if one of them folded differently, Find would miss
// names that differ in case.
inline char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// Each character is folded before it is mixed in, so "Name" and "NAME" give the same hash. The
// multiplication wraps at 32 bits, which unsigned arithmetic allows.
quint32 NameHash(QStringView aName) {
    quint32 h = 2166136261u;
    for (QChar c : aName) {
        h ^= FoldAscii(c.unicode());
        h *= 16777619u;
    }
    return h;
}

// aAscii ends with a NUL and has no length, so the loop stops at the NUL before it could read past
// it. The last test refuses a longer field name: "EDV" matches three characters of "EDV2", then
// finds "2" instead of the end.
bool SameName(QStringView aName, const char *aAscii) {
    const qsizetype n = aName.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = aAscii[i];
        if (c == 0 || FoldAscii(aName[i].unicode()) != FoldAscii(char16_t(static_cast<unsigned char>(c))))
            return false;
    }
    return aAscii[n] == 0;
}

} // namespace

// ---------------------------------------------------------------- field table

TVskxFieldTable::TVskxFieldTable(std::initializer_list<TVskxField> aFields) {
    for (const TVskxField &f : aFields) Add(f);
    BuildIndex();
}

TVskxFieldTable::TVskxFieldTable(const TVskxFieldTable &aBase, std::initializer_list<TVskxField> aFields)
    : fFields(aBase.fFields) {
    for (const TVskxField &f : aFields) Add(f);
    BuildIndex();
}

void TVskxFieldTable::Add(const TVskxField &aField) {
    for (TVskxField &f : fFields)
        if (SameName(QString::fromLatin1(aField.Name), f.Name)) {
            // Replacing in place keeps the position, and with it the writing order of the base
            // class.
            f = aField;
            return;
        }
    fFields.push_back(aField);
}

// The slot count is a power of two, so "& fMask" can stand for the remainder, and at least twice
// the field count: 4 fields get 8 slots, 5 fields get 16. Free slots therefore always remain, and
// the search in Find relies on them to end.
void TVskxFieldTable::BuildIndex() {
    quint32 size = 8;
    while (size < fFields.size() * 2) size *= 2;
    fSlots.assign(size, {0u, 0});
    fMask = size - 1;
    for (int i = 0; i < int(fFields.size()); ++i) {
        const quint32 h = NameHash(QString::fromLatin1(fFields[i].Name));
        quint32 s = h & fMask;
        while (fSlots[s].second != 0) s = (s + 1) & fMask;
        // The index is stored plus one because 0 marks a free slot.
        fSlots[s] = {h, i + 1};
    }
}

// Walks on from the slot of the hash until the name matches or a free slot proves it absent. The
// pointer leads into fFields, which does not change after construction, so it stays good as long
// as the table lives.
const TVskxField *TVskxFieldTable::Find(QStringView aName) const {
    const quint32 h = NameHash(aName);
    for (quint32 s = h & fMask;; s = (s + 1) & fMask) {
        const auto &slot = fSlots[s];
        if (slot.second == 0) return nullptr;
        if (slot.first == h) {
            const TVskxField &f = fFields[slot.second - 1];
            if (SameName(aName, f.Name)) return &f;
        }
    }
}

// ---------------------------------------------------------------- writer

const QByteArray &TVskxXmlWriter::Data() {
    // Cuts off the spare room behind the written bytes. Writing may go on afterwards, but that
    // changes the bytes behind the returned reference.
    fData.resize(fSize);
    return fData;
}

QByteArray TVskxXmlWriter::TakeData() {
    fData.resize(fSize);
    // With the size back at 0 the writer can begin a new text.
    fSize = 0;
    return std::move(fData);
}

// Grows by more than doubling, so many small writes cause few reallocations: the first byte makes
// room for 1024, the next enlargement for at least 3072. The caller must fill all aCount bytes,
// and before the next Grow, which may move the buffer.
char *TVskxXmlWriter::Grow(qsizetype aCount) {
    if (fSize + aCount > fData.size()) fData.resize(std::max(fSize + aCount, fData.size() * 2 + 1024));
    char *out = fData.data() + fSize;
    fSize += aCount;
    return out;
}

void TVskxXmlWriter::Put(const char *aBytes, qsizetype aCount) {
    // An empty view may have a null pointer, which memcpy must not get even for a count of 0.
    if (aCount > 0) std::memcpy(Grow(aCount), aBytes, size_t(aCount));
}

void TVskxXmlWriter::AppendName(QAnyStringView aName) {
    aName.visit([this](auto s) {
        if constexpr (std::is_same_v<decltype(s), QStringView>) {
            // A 16-bit name is narrowed to one byte per character, which is right for ASCII names
            // only.
            char *out = Grow(s.size());
            for (QChar c : s) *out++ = char(c.unicode());
        } else {
            Put(reinterpret_cast<const char *>(s.data()), s.size());
        }
    });
}

void TVskxXmlWriter::StartTag(QAnyStringView aName) {
    Put('<');
    AppendName(aName);
    Put('>');
}

void TVskxXmlWriter::EndTag(QAnyStringView aName) {
    Put("</", 2);
    AppendName(aName);
    Put('>');
}

void TVskxXmlWriter::Raw(QAnyStringView aName, QByteArrayView aText) {
    // <name>text</name> in one piece.
    aName.visit([&](auto name) {
        const qsizetype n = name.size();
        const qsizetype t = aText.size();
        // The 5 are the characters of "<", ">", "</" and ">". Name "PFD" with text "2" needs 2 * 3
        // + 1 + 5 = 12 bytes, the length of "<PFD>2</PFD>". A change to the pieces below must
        // change this sum too.
        char *out = Grow(2 * n + t + 5);
        const auto putName = [&] {
            for (auto c : name) {
                if constexpr (std::is_same_v<decltype(c), QChar>)
                    *out++ = char(c.unicode());
                else
                    *out++ = char(c);
            }
        };
        *out++ = '<';
        putName();
        *out++ = '>';
        for (qsizetype i = 0; i < t; ++i) *out++ = aText[i];
        *out++ = '<';
        *out++ = '/';
        putName();
        *out = '>';
    });
}

void TVskxXmlWriter::Text(QAnyStringView aName, QStringView aValue, bool aSkipEmpty) {
    if (aSkipEmpty && aValue.isEmpty()) return;
    StartTag(aName);
    AppendEscaped(aValue);
    EndTag(aName);
}

void TVskxXmlWriter::Int(QAnyStringView aName, qint64 aValue, bool aSkipZero) {
    if (aSkipZero && aValue == 0) return;
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, aValue);
    Raw(aName, QByteArrayView(buf, r.ptr - buf));
}

void TVskxXmlWriter::Float(QAnyStringView aName, double aValue, bool aSkipZero) {
    if (aSkipZero && doubZero(aValue)) return;
    char buf[32];
    const double a = std::fabs(aValue);
    // Integral values below 10^15 need neither rounding nor an exponent.
    if (aValue == std::trunc(aValue) && a < 1e15) {
        // The cast writes -0.0 as "0". NaN fails the comparison above and infinity fails the
        // limit, so both take the general formatting.
        const auto r = std::to_chars(buf, buf + sizeof buf, qint64(aValue));
        Raw(aName, QByteArrayView(buf, r.ptr - buf));
        return;
    }
    Raw(aName, FloatToStrPoint(false, aValue).toLatin1());
}

void TVskxXmlWriter::FloatAttr(QAnyStringView aName, QAnyStringView aAttr, QStringView aAttrValue, double aValue) {
    Put('<');
    AppendName(aName);
    Put(' ');
    AppendName(aAttr);
    Put("=\"", 2);
    AppendEscaped(aAttrValue);
    Put('"');
    Put('>');
    // A second writer formats the number, so it looks the same as in Float; its tags are then cut
    // off. 2.5 gives "<v>2.5</v>", 10 bytes, of which 10 - 7 = 3 are copied from position 3. Zero
    // must not be skipped here, as there would be no tags to cut.
    TVskxXmlWriter value;
    value.Float("v", aValue, false);
    const QByteArray &bytes = value.Data();
    // "<v>" .. "</v>"
    Put(bytes.constData() + 3, bytes.size() - 7);
    Put("</", 2);
    AppendName(aName);
    Put('>');
}

void TVskxXmlWriter::Bool(QAnyStringView aName, bool aValue, bool aSkipFalse, TVskxBoolForm aForm) {
    if (aSkipFalse && !aValue) return;
    if (aForm == TVskxBoolForm::Word)
        Raw(aName, aValue ? QByteArrayView("true") : QByteArrayView("false"));
    else
        Raw(aName, aValue ? QByteArrayView("1") : QByteArrayView("0"));
}

void TVskxXmlWriter::Date(QAnyStringView aName, TDateTime aValue, TVskxDateForm aForm, bool aSkipEmpty) {
    // Dates of the years 1900 to 9999 directly, digit by digit; anything else
    // (no date among them) through the general formatting.
    if (aValue >= 1.0 && aValue < 2958466.0) {
        int y, mo, d, h, n, sec, ms;
        DecodeDateTime(aValue, y, mo, d, h, n, sec, ms);
        char buf[14];
        const int parts[6] = {y, mo, d, h, n, sec};
        // The count of parts sets the length: 3 give 8 digits, 5 give 12, and 6 give 14, which
        // fills buf exactly. Milliseconds are dropped.
        const int count = aForm == TVskxDateForm::DateOnly ? 3 : aForm == TVskxDateForm::Minutes ? 5 : 6;
        char *out = buf;
        for (int k = 0; k < count; ++k) {
            const int width = k == 0 ? 4 : 2;
            // Digits are set from right to left and padded with zeros: month 7 puts "7" at
            // position 1 and "0" at position 0.
            for (int w = width - 1, v = parts[k]; w >= 0; --w, v /= 10) out[w] = char('0' + v % 10);
            out += width;
        }
        Raw(aName, QByteArrayView(buf, out - buf));
        return;
    }
    QString text;
    switch (aForm) {
    case TVskxDateForm::Minutes: text = DateTimeToCompactMinutesStr(true, aValue); break;
    case TVskxDateForm::Seconds: text = DateTimeToCompactStr(true, aValue); break;
    case TVskxDateForm::DateOnly: text = DateToCompactStr(true, aValue); break;
    }
    // Concerns the general route alone; a date within the range above has been written already.
    if (aSkipEmpty && text.isEmpty()) return;
    Raw(aName, text.toLatin1());
}

namespace {
// Characters written as they stand: everything up to "{" but the five
// markup characters, CR and LF.
inline bool Plain(char16_t c) {
    // "|", "}" and "~" (124 to 126) lie above the limit and become references although they are
    // ASCII.
    return c <= 123 && c != u'&' && c != u'<' && c != u'>' && c != u'\'' && c != u'"' && c != u'\r' && c != u'\n';
}
} // namespace

void TVskxXmlWriter::AppendEscaped(QStringView aText) {
    const qsizetype n = aText.size();
    const char16_t *p = aText.utf16();
    qsizetype i = 0;
    while (i < n) {
        // A run of plain characters is copied in one piece, so Grow is called once per run, not
        // once per character.
        qsizetype j = i;
        while (j < n && Plain(p[j])) ++j;
        if (j > i) {
            char *out = Grow(j - i);
            for (qsizetype k = i; k < j; ++k) *out++ = char(p[k]);
            i = j;
            if (i == n) break;
        }
        const char16_t c = p[i++];
        switch (c) {
        case u'&': Put("&amp;", 5); continue;
        case u'\r': Put("&#13;", 5); continue;
        case u'\n': Put("&#10;", 5); continue;
        case u'<': Put("&lt;", 4); continue;
        case u'>': Put("&gt;", 4); continue;
        case u'\'': Put("&apos;", 6); continue;
        case u'"': Put("&quot;", 6); continue;
        default: break;
        }
        char32_t code = c;
        // A surrogate pair is joined and consumes two units: D83D DE00 becomes "&#128512;". A
        // single unit such as "ä" becomes "&#228;".
        if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(p[i])) code = QChar::surrogateToUcs4(c, p[i++]);
        char buf[16] = {'&', '#'};
        auto r = std::to_chars(buf + 2, buf + sizeof buf - 1, quint32(code));
        *r.ptr++ = ';';
        Put(buf, r.ptr - buf);
    }
}

// ---------------------------------------------------------------- reader

namespace {
QByteArray UpToNul(const QByteArray &aDocument) {
    const qsizetype nul = aDocument.indexOf('\0');
    return nul < 0 ? aDocument : aDocument.left(nul);
}
} // namespace

TVskxXmlReader::TVskxXmlReader(const QByteArray &aDocument) {
    fScanner.SetBuffer(UpToNul(aDocument));
    fScanner.SetNormalize(false); // texts are taken unchanged
}

bool TVskxXmlReader::ReadElement(TVskxNode &aNode) {
    while (fScanner.Scan()) {
        const TPartType type = fScanner.CurPartType();
        if (type != ptStartTag && type != ptEmptyTag) continue;
        // The scanner has already moved past this start tag, so a further call does not see it
        // again.
        if (!SameTextAscii(fScanner.CurName(), aNode.XmlTagname())) return false;
        fStack.push_back({&aNode, fScanner.Depth()});
        if (type == ptEmptyTag)
            Pop();
        else
            Run();
        return true;
    }
    return false;
}

void TVskxXmlReader::ReadDocument(TVskxNode &aNode) {
    // No end tag closes the top level, so the node's XmlEndElement comes from the Pop after the
    // scan has run out.
    fStack.push_back({&aNode, 0});
    Run();
    if (!fStack.empty()) Pop();
}

void TVskxXmlReader::Run() {
    while (!fStack.empty() && fScanner.Scan()) {
        switch (fScanner.CurPartType()) {
        case ptStartTag:
        case ptEmptyTag: StartElement(); break;
        case ptEndTag:
            // After an end tag the scanner is one level further out. A node that took over at
            // depth 2 is closed by the end tag that leads to 1; the end of an element it entered
            // leads from 3 to 2 and is passed over.
            if (fStack.back().Depth == fScanner.Depth() + 1) Pop();
            break;
        default: break; // text between the elements of a node means nothing
        }
    }
}

void TVskxXmlReader::StartElement() {
    fEmptyTag = fScanner.CurPartType() == ptEmptyTag;
    fStart = TStart::Open;
    // The pointer is copied because HandOver pushes to fStack, which may move its frames.
    TVskxNode *node = fStack.back().Node;
    node->XmlStartElement(*this, fScanner.CurName());
    switch (fStart) {
    case TStart::Open:
        // An unanswered element is skipped whole; otherwise its inner start tags would reach the
        // node as if they were its own.
        if (!fEmptyTag) SkipElement();
        break;
    case TStart::HandedOver:
        // An empty tag has no end tag to wait for, so the child is closed at once and still gets
        // its XmlEndElement.
        if (fEmptyTag) Pop();
        break;
    case TStart::Answered: break;
    }
}

void TVskxXmlReader::SkipElement() {
    const int depth = fScanner.Depth();
    // End tags of nested elements lead back to this depth or deeper; the element's own end tag is
    // the first to go below it.
    while (fScanner.Scan())
        if (fScanner.CurPartType() == ptEndTag && fScanner.Depth() < depth) return;
}

void TVskxXmlReader::Pop() {
    TVskxNode *node = fStack.back().Node;
    // The frame goes first, so during XmlEndElement the parent is already the open node.
    fStack.pop_back();
    node->XmlEndElement(*this);
}

void TVskxXmlReader::HandOver(TVskxNode &aChild) {
    // The first answer counts; a second one for the same start tag does nothing.
    if (fStart != TStart::Open) return;
    fStart = TStart::HandedOver;
    // For an empty tag the scanner's depth does not include the element, so one is added to get
    // the depth inside it.
    fStack.push_back({&aChild, fEmptyTag ? fScanner.Depth() + 1 : fScanner.Depth()});
}

void TVskxXmlReader::Enter() {
    // Nothing is consumed: Run goes on inside the element and sends its start tags to the same
    // node.
    if (fStart == TStart::Open) fStart = TStart::Answered;
}

bool TVskxXmlReader::ReadText(QString &aText) {
    aText.clear();
    if (fStart != TStart::Open) return false;
    fStart = TStart::Answered;
    if (fEmptyTag) return false;
    const int depth = fScanner.Depth();
    bool any = false;
    while (fScanner.Scan()) {
        switch (fScanner.CurPartType()) {
        case ptContent:
        case ptCData:
            if (fScanner.Depth() == depth) {
                if (any)
                    aText += fScanner.CurContent();
                else
                    aText = fScanner.CurContent();
                any = true;
            }
            break;
        // Nested elements vanish from the text: "a<b>x</b>c" gives "ac".
        case ptStartTag: SkipElement(); break;
        case ptEndTag:
            if (fScanner.Depth() < depth) return !aText.isEmpty();
            break;
        default: break;
        }
    }
    // The document ended before the end tag: False, even if aText has received something.
    return false;
}

void TVskxXmlReader::ReadField(TVskxNode &aNode, const TVskxField &aField) {
    QString text;
    // The text is consumed even when the field has no Read, so an element that is only written
    // does no harm in a document.
    if (ReadText(text) && aField.Read) aField.Read(aNode, text);
}

// ---------------------------------------------------------------- numbers

double VskxStrToFloat(const QString &aText) {
    // Plain "-ddd.ddd" directly; everything else through the general reading.
    const qsizetype n = aText.size();
    // The limit keeps the text within buf.
    if (n > 0 && n < 40) {
        char buf[40];
        bool plain = true;
        bool point = false;
        int digits = 0;
        for (qsizetype i = 0; i < n && plain; ++i) {
            const char16_t c = aText[i].unicode();
            if (c >= u'0' && c <= u'9') {
                ++digits;
            } else if (c == u'.' && !point && digits > 0) {
                point = true;
            } else if (c == u'-' && i == 0) {
            } else {
                plain = false;
            }
            buf[i] = char(c);
        }
        // A digit must stand before the point and the text must not end with it: "-12.5" is read
        // here, ".5", "5." and "12,5" go to the general reading.
        if (plain && digits > 0 && buf[n - 1] != '.') {
            double value = 0;
            const auto r = std::from_chars(buf, buf + n, value);
            if (r.ec == std::errc() && r.ptr == buf + n) return value;
        }
    }
    return SafeStrToFloat(aText);
}

QString TVskxXmlReader::CurAttribute(const QString &aName) const {
    // Asks the scanner's current part, so it has to come before ReadText, which moves on. An
    // attribute without a value gives an empty text that is not null, so callers can tell it from
    // a missing one.
    for (const TXmlAttr &attr : fScanner.CurAttr())
        if (SameTextAscii(attr.Name, aName)) return attr.Value.isNull() ? QStringLiteral("") : attr.Value;
    return QString();
}
