#pragma once
// A small tolerant event-driven XML scanner. It splits a document into parts
// (declaration, comments, processing instructions, DTD, start, empty and end
// tags, text, CDATA) one at a time. It accepts what strict parsers refuse but
// files of this program hold (raw control characters, unknown entities, a
// bare "&"), and it raises EjxException for markup it cannot read: an
// unterminated tag, comment or section, an end tag that does not close the
// open element, and a document that ends inside open elements.
//
// Texts are decoded in the encoding the document starts with: a UTF-8
// byte-order mark, or the declared encoding (UTF-8, Windows-1252, ISO-8859-1,
// ISO-8859-15, and US-ASCII read as UTF-8 with any byte above 127 refused; any
// other, and UTF-16, is refused with an error on the first Scan). A document that declares none is read as UTF-8 when its bytes are
// valid UTF-8, otherwise as Windows-1252 (older files). Character and entity
// references are resolved. A NUL byte inside the document is a raw character
// like any other; NUL bytes at its end (a terminator) are dropped.

#include "foundation/object.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class TXmlEncoding : unsigned char { Utf8, Windows1252, Latin1, Latin9 };

enum TPartType { ptNone, ptXmlProlog, ptComment, ptPI, ptDtdc, ptStartTag, ptEmptyTag, ptEndTag, ptContent, ptCData };

struct TXmlAttr {
    QString Name;
    QString Value;
};

class TXmlParser : public TObject {
    JX_CLASS(TXmlParser, TObject)
public:
    TXmlParser() = default;

    // The document: a copy of the bytes without trailing NUL bytes.
    void SetBuffer(const QByteArray &document);
    // False when the file cannot be read.
    bool LoadFromFile(const QString &fileName);
    const QByteArray &Buffer() const { return fDocument; }
    // The encoding the texts are decoded in (chosen when the scan starts).
    TXmlEncoding Encoding() const { return fEncoding; }

    // Starts again at the beginning of the document.
    void StartScan();
    // Reads the next part; False at the end of the document.
    bool Scan();

    TPartType CurPartType() const { return fPartType; }
    // Tag name, processing-instruction target; empty for other parts.
    const QString &CurName() const { return *fName; }
    // Text of content, CDATA, comments, processing instructions and DTD parts.
    const QString &CurContent() const { return fHasContent ? fContent : kNone; }
    const QList<TXmlAttr> &CurAttr() const { return fAttr; }
    // Nesting depth after the current part.
    int Depth() const { return int(fOpen.size()); }

    // When on (the default), text parts are trimmed and whitespace-only text is skipped.
    void SetNormalize(bool value) { fNormalize = value; }

private:
    [[noreturn]] void Fail(const char *where, const QString &text) const;
    void ChooseEncoding();
    QString Decode(const char *begin, const char *end) const;
    QString DecodeResolved(const char *begin, const char *end) const;
    // The one decoded copy of a name; equal names give the same object.
    const QString *Intern(const char *begin, const char *end);
    const char *ReadName(const char *p, const char *end) const;
    void ReadTag();
    void ReadEndTag();
    void ReadMarkup();
    // A part between open and close (comment, CDATA); False when it does not start here.
    bool ReadDelimited(const char *open, const char *close, TPartType type, const char *unterminated);
    void ReadProcessingInstruction();
    bool ReadContent();

    QByteArray fDocument;
    const char *fPos = nullptr;
    const char *fEnd = nullptr;
    const char *fPartStart = nullptr;
    TXmlEncoding fEncoding = TXmlEncoding::Utf8;
    QString fUnsupportedEncoding; // the name of an encoding the document declares and that cannot be read
    const char *fNonAscii = nullptr; // the first byte above 127 of a document declared as US-ASCII
    bool fNormalize = true;

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    static const QString kNone;

    TPartType fPartType = ptNone;
    const QString *fName = &kNone;
    QString fTarget; // of a processing instruction
    QString fContent;
    bool fHasContent = false;
    QList<TXmlAttr> fAttr;
    std::vector<const QString *> fOpen; // names of the open elements
    std::unordered_map<std::string, QString, NameHash, std::equal_to<>> fNames;
};

// Resolves the five predefined entities and decimal and hexadecimal character
// references; anything else after "&" stays as it stands.
QString XmlResolveReferences(const QString &text);
