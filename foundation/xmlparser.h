#pragma once
// TjxXMLParser: walks a whole XML document and reports every start tag,
// empty-element tag, attribute, text, CDATA section and end tag to one
// handler, together with the element path ("/Data/Glas"). Handlers can be
// stacked so that a sub-object takes over the reports of its own subtree.

#include "foundation/xmlscanner.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TjxXMLParser;

using TjxXMLParserScanline =
    std::function<void(TjxXMLParser *Sender, TPartType PartType, const QString &aElementpath,
                       const QString &aElement, const QString &aValue, const QString &AttribName,
                       const QString &AttribValue)>;

class TjxXMLParser : public TXmlParser {
    JX_CLASS(TjxXMLParser, TXmlParser)
public:
    TjxXMLParser() = default;

    const TjxXMLParserScanline &OnScanLine() const;
    // Replaces the current handler without saving it.
    void SetOnScanLine(TjxXMLParserScanline handler);
    // Saves the current handler (possibly none) and installs the given one.
    void PushScanlineProc(TjxXMLParserScanline handler);
    // Installs the handler saved last; raises on an empty stack.
    void PopScanlineProc();

    // Reads parts from the current position up to the first start tag; True
    // when its name equals aName ignoring the case of A-Z.
    bool CompareFirstStartTag(const QString &aName);
    // Reads the whole document from its start and reports every part. Raises
    // EjxException for a malformed or truncated document (the reports made
    // before stay made).
    void ScanAll();

protected:
    void DoScanLine(TPartType aPartType, const QString &aElementpath, const QString &aElement,
                    const QString &aValue, const QString &aAttribName, const QString &aAttribValue);

private:
    using Handler = std::unique_ptr<TjxXMLParserScanline>;
    // A handler replaced while it runs stays alive until its report returns.
    void Retire(Handler handler);

    Handler FOnScanLine;
    std::vector<Handler> fScanlineProcStack;
    std::vector<Handler> fRetired;
    int fReporting = 0;
};
