#pragma once
// The catalogue XML form: the writer that appends elements to one byte
// buffer, the reader that walks a document with the foundation's tolerant
// scanner and hands each element to the node whose element is open (the
// hand-over protocol), and the static field tables through which every
// catalogue class names its elements.
//
// The form: elements only (no declaration, attributes, comments or white
// space between elements); every simple value is an element of its own; texts
// are escaped to plain ASCII; numbers are written with "." and at most 15
// significant digits; an empty value is a start tag directly followed by its
// end tag.

#include "foundation/serialdate.h"
#include "foundation/xmlscanner.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <utility>
#include <vector>

class TVskxNode;
class TVskxXmlWriter;

enum class TVskxBoolForm : unsigned char { Digit, Word };               // "1"/"0" or "true"/"false"
enum class TVskxDateForm : unsigned char { Minutes, Seconds, DateOnly }; // yyyymmddhhnn, ...hhnnss, yyyymmdd

// One element of a class: a simple value (Read/Write) or an owned sub-object
// or sub-list that takes over at its start tag (Child).
struct TVskxField {
    const char *Name = nullptr;
    // Called with the element's text; never with an empty one.
    void (*Read)(TVskxNode &aNode, const QString &aText) = nullptr;
    void (*Write)(const TVskxNode &aNode, TVskxXmlWriter &aWriter, const TVskxField &aField) = nullptr;
    TVskxNode *(*Child)(TVskxNode &aNode) = nullptr;
    // For a child made on first use: the child when it exists, without making it.
    TVskxNode *(*ExistingChild)(TVskxNode &aNode) = nullptr;
    bool SkipEmpty = false;  // leave the element out when the value is empty, 0 or False
    unsigned char Form = 0;  // TVskxBoolForm or TVskxDateForm
};

// The elements of one class in writing order, the base class's first, with a
// case-insensitive index (letters A-Z) for reading.
class TVskxFieldTable {
public:
    TVskxFieldTable(std::initializer_list<TVskxField> aFields);
    // The base table's fields, then these; a field named like a base field replaces it in place.
    TVskxFieldTable(const TVskxFieldTable &aBase, std::initializer_list<TVskxField> aFields);
    TVskxFieldTable(const TVskxFieldTable &) = delete;
    TVskxFieldTable &operator=(const TVskxFieldTable &) = delete;

    const TVskxField *Find(QStringView aName) const;
    const std::vector<TVskxField> &Fields() const { return fFields; }

private:
    void Add(const TVskxField &aField);
    void BuildIndex();

    std::vector<TVskxField> fFields;
    std::vector<std::pair<quint32, int>> fSlots; // hash and field index + 1; 0 = free
    quint32 fMask = 0;
};

// Appends catalogue XML to one buffer. Element names are ASCII.
class TVskxXmlWriter {
public:
    TVskxXmlWriter() = default;

    // The bytes written so far.
    const QByteArray &Data();
    QByteArray TakeData();

    void StartTag(QAnyStringView aName);
    void EndTag(QAnyStringView aName);
    // An element whose text is written as it stands (digits, codes: never escaped).
    void Raw(QAnyStringView aName, QByteArrayView aText);
    // Escaped text; left out when empty and aSkipEmpty.
    void Text(QAnyStringView aName, QStringView aValue, bool aSkipEmpty);
    void Int(QAnyStringView aName, qint64 aValue, bool aSkipZero);
    // 15 significant digits with "."; left out when the value counts as zero and aSkipZero.
    void Float(QAnyStringView aName, double aValue, bool aSkipZero);
    // A number element with one attribute: <aName aAttr="aAttrValue">value</aName>.
    void FloatAttr(QAnyStringView aName, QAnyStringView aAttr, QStringView aAttrValue, double aValue);
    void Bool(QAnyStringView aName, bool aValue, bool aSkipFalse, TVskxBoolForm aForm);
    // An empty value for no date (half a second or less); left out then when aSkipEmpty.
    void Date(QAnyStringView aName, TDateTime aValue, TVskxDateForm aForm, bool aSkipEmpty = false);

private:
    // Room for aCount more bytes; the pointer to write them to.
    char *Grow(qsizetype aCount);
    void Put(const char *aBytes, qsizetype aCount);
    void Put(char aByte) { *Grow(1) = aByte; }
    void AppendName(QAnyStringView aName);
    // "&" CR LF "<" ">" "'" '"' as references, then every character above "{"
    // (123) as a decimal reference, one per code point (a lone surrogate as its
    // own code).
    void AppendEscaped(QStringView aText);

    QByteArray fData; // its size runs ahead of the bytes written
    qsizetype fSize = 0;
};

// Reads catalogue XML into a tree of nodes. The node whose element is open
// receives every start tag inside it (TVskxNode::XmlStartElement) and answers
// by one of the calls below; a start tag it does not answer is skipped with
// its content. A node that took over at its start tag gives the document back
// at its own end tag. An empty-element tag counts as a start tag directly
// followed by its end tag.
class TVskxXmlReader {
public:
    // The document up to its end or its first NUL byte.
    explicit TVskxXmlReader(const QByteArray &aDocument);
    TVskxXmlReader(const TVskxXmlReader &) = delete;
    TVskxXmlReader &operator=(const TVskxXmlReader &) = delete;

    // aNode reads the document's first element when its name equals aNode's
    // element name (case ignored); False, and nothing read, otherwise.
    bool ReadElement(TVskxNode &aNode);
    // aNode reads the whole document from its top level.
    void ReadDocument(TVskxNode &aNode);

    // --- answers of a node at a start tag
    // aChild reads the element and gives the document back at its end tag.
    void HandOver(TVskxNode &aChild);
    // The element's text (texts and CDATA sections directly inside it);
    // nested elements are skipped. False for an empty element.
    bool ReadText(QString &aText);
    // The value of the open start tag's attribute (name case ignored); a null text when it has none.
    QString CurAttribute(const QString &aName) const;
    // ReadText, then aField.Read unless the text is empty.
    void ReadField(TVskxNode &aNode, const TVskxField &aField);
    // The node reads the element's content itself, as if it were its own.
    void Enter();

    // True while the node that reads is the one ReadDocument started with, outside any element it took over.
    bool AtDocumentLevel() const { return !fStack.empty() && fStack.back().Depth == 0; }

private:
    enum class TStart : unsigned char { Open, Answered, HandedOver };
    struct TFrame {
        TVskxNode *Node;
        int Depth; // the scanner's depth inside the node's element
    };
    void Run();
    void StartElement();
    void SkipElement();
    void Pop();

    TXmlParser fScanner;
    std::vector<TFrame> fStack;
    TStart fStart = TStart::Open;
    bool fEmptyTag = false;
};

// The lenient number reading of catalogue elements: "." or "," as decimal
// separator, 0 for a text that is no number.
double VskxStrToFloat(const QString &aText);
