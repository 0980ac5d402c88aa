#include "catalogue/model/vskxxml.h"

#include "catalogue/model/vskxnode.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

#include <charconv>
#include <cmath>

namespace {

inline char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

quint32 NameHash(QStringView aName) {
    quint32 h = 2166136261u;
    for (QChar c : aName) {
        h ^= FoldAscii(c.unicode());
        h *= 16777619u;
    }
    return h;
}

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
            f = aField;
            return;
        }
    fFields.push_back(aField);
}

void TVskxFieldTable::BuildIndex() {
    quint32 size = 8;
    while (size < fFields.size() * 2) size *= 2;
    fSlots.assign(size, {0u, 0});
    fMask = size - 1;
    for (int i = 0; i < int(fFields.size()); ++i) {
        const quint32 h = NameHash(QString::fromLatin1(fFields[i].Name));
        quint32 s = h & fMask;
        while (fSlots[s].second != 0) s = (s + 1) & fMask;
        fSlots[s] = {h, i + 1};
    }
}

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

void TVskxXmlWriter::AppendName(QAnyStringView aName) {
    aName.visit([this](auto s) {
        for (auto c : s) {
            if constexpr (std::is_same_v<decltype(c), QChar>)
                fData.append(char(c.unicode()));
            else
                fData.append(char(c));
        }
    });
}

void TVskxXmlWriter::StartTag(QAnyStringView aName) {
    fData.append('<');
    AppendName(aName);
    fData.append('>');
}

void TVskxXmlWriter::EndTag(QAnyStringView aName) {
    fData.append("</", 2);
    AppendName(aName);
    fData.append('>');
}

void TVskxXmlWriter::Raw(QAnyStringView aName, QByteArrayView aText) {
    StartTag(aName);
    fData.append(aText);
    EndTag(aName);
}

void TVskxXmlWriter::Text(QAnyStringView aName, QStringView aValue, bool aSkipEmpty) {
    if (aSkipEmpty && aValue.isEmpty()) return;
    StartTag(aName);
    AppendEscaped(fData, aValue);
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
        const auto r = std::to_chars(buf, buf + sizeof buf, qint64(aValue));
        Raw(aName, QByteArrayView(buf, r.ptr - buf));
        return;
    }
    Raw(aName, FloatToStrPoint(false, aValue).toLatin1());
}

void TVskxXmlWriter::Bool(QAnyStringView aName, bool aValue, bool aSkipFalse, TVskxBoolForm aForm) {
    if (aSkipFalse && !aValue) return;
    if (aForm == TVskxBoolForm::Word)
        Raw(aName, aValue ? QByteArrayView("true") : QByteArrayView("false"));
    else
        Raw(aName, aValue ? QByteArrayView("1") : QByteArrayView("0"));
}

void TVskxXmlWriter::Date(QAnyStringView aName, TDateTime aValue, TVskxDateForm aForm, bool aSkipEmpty) {
    QString text;
    switch (aForm) {
    case TVskxDateForm::Minutes: text = DateTimeToCompactMinutesStr(true, aValue); break;
    case TVskxDateForm::Seconds: text = DateTimeToCompactStr(true, aValue); break;
    case TVskxDateForm::DateOnly: text = DateToCompactStr(true, aValue); break;
    }
    if (aSkipEmpty && text.isEmpty()) return;
    Raw(aName, text.toLatin1());
}

void TVskxXmlWriter::AppendEscaped(QByteArray &aOut, QStringView aText) {
    const qsizetype n = aText.size();
    const QChar *p = aText.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        switch (c) {
        case u'&': aOut.append("&amp;", 5); continue;
        case u'\r': aOut.append("&#13;", 5); continue;
        case u'\n': aOut.append("&#10;", 5); continue;
        case u'<': aOut.append("&lt;", 4); continue;
        case u'>': aOut.append("&gt;", 4); continue;
        case u'\'': aOut.append("&apos;", 6); continue;
        case u'"': aOut.append("&quot;", 6); continue;
        default: break;
        }
        if (c <= 123) {
            aOut.append(char(c));
            continue;
        }
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1].unicode())) {
            code = QChar::surrogateToUcs4(c, p[i + 1].unicode());
            ++i;
        }
        char buf[16] = {'&', '#'};
        auto r = std::to_chars(buf + 2, buf + sizeof buf - 1, quint32(code));
        *r.ptr++ = ';';
        aOut.append(buf, r.ptr - buf);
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
            if (fStack.back().Depth == fScanner.Depth() + 1) Pop();
            break;
        default: break; // text between the elements of a node means nothing
        }
    }
}

void TVskxXmlReader::StartElement() {
    fEmptyTag = fScanner.CurPartType() == ptEmptyTag;
    fStart = TStart::Open;
    TVskxNode *node = fStack.back().Node;
    node->XmlStartElement(*this, fScanner.CurName());
    switch (fStart) {
    case TStart::Open:
        if (!fEmptyTag) SkipElement();
        break;
    case TStart::HandedOver:
        if (fEmptyTag) Pop();
        break;
    case TStart::Answered: break;
    }
}

void TVskxXmlReader::SkipElement() {
    const int depth = fScanner.Depth();
    while (fScanner.Scan())
        if (fScanner.CurPartType() == ptEndTag && fScanner.Depth() < depth) return;
}

void TVskxXmlReader::Pop() {
    TVskxNode *node = fStack.back().Node;
    fStack.pop_back();
    node->XmlEndElement(*this);
}

void TVskxXmlReader::HandOver(TVskxNode &aChild) {
    if (fStart != TStart::Open) return;
    fStart = TStart::HandedOver;
    fStack.push_back({&aChild, fEmptyTag ? fScanner.Depth() + 1 : fScanner.Depth()});
}

void TVskxXmlReader::Enter() {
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
        case ptStartTag: SkipElement(); break;
        case ptEndTag:
            if (fScanner.Depth() < depth) return !aText.isEmpty();
            break;
        default: break;
        }
    }
    return false;
}

void TVskxXmlReader::ReadField(TVskxNode &aNode, const TVskxField &aField) {
    QString text;
    if (ReadText(text) && aField.Read) aField.Read(aNode, text);
}

// ---------------------------------------------------------------- numbers

double VskxStrToFloat(const QString &aText) {
    // Plain "-ddd.ddd" directly; everything else through the general reading.
    const qsizetype n = aText.size();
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
        if (plain && digits > 0 && buf[n - 1] != '.') {
            double value = 0;
            const auto r = std::from_chars(buf, buf + n, value);
            if (r.ec == std::errc() && r.ptr == buf + n) return value;
        }
    }
    return SafeStrToFloat(aText);
}
