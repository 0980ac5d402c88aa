/*
 * Turns the scanner's parts into reports to one replaceable handler. ScanAll pulls part after
 * part, keeps the element path up to date and calls DoScanLine, which looks up the current handler
 * anew for each report. A handler may therefore push, pop or set handlers while it runs; one
 * dropped in that moment is kept until the outermost report has returned.
 */
#include "foundation/xmlparser.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

const TjxXMLParserScanline &TjxXMLParser::OnScanLine() const {
    static const TjxXMLParserScanline none;
    return FOnScanLine ? *FOnScanLine : none;
}

void TjxXMLParser::Retire(Handler handler) {
    if (handler && fReporting > 0) fRetired.push_back(std::move(handler));
}

void TjxXMLParser::SetOnScanLine(TjxXMLParserScanline handler) {
    Retire(std::move(FOnScanLine));
    FOnScanLine = handler ? std::make_unique<TjxXMLParserScanline>(std::move(handler)) : nullptr;
}

void TjxXMLParser::PushScanlineProc(TjxXMLParserScanline handler) {
    // Moving the unique_ptr leaves the function object where it is, so a handler that pushes
    // another can go on running without Retire.
    fScanlineProcStack.push_back(std::move(FOnScanLine));
    FOnScanLine = handler ? std::make_unique<TjxXMLParserScanline>(std::move(handler)) : nullptr;
}

void TjxXMLParser::PopScanlineProc() {
    if (fScanlineProcStack.empty())
        throw Exception(QStringLiteral("TjxXMLParser.PopScanlineProc: kein gespeicherter Zeilenhandler"));
    Retire(std::move(FOnScanLine));
    FOnScanLine = std::move(fScanlineProcStack.back());
    fScanlineProcStack.pop_back();
}

void TjxXMLParser::DoScanLine(TPartType aPartType, const QString &aElementpath, const QString &aElement,
                              const QString &aValue, const QString &aAttribName, const QString &aAttribValue) {
    if (!FOnScanLine) return;
    TjxXMLParserScanline *handler = FOnScanLine.get(); // its object outlives a replacement (Retire)
    ++fReporting;
    // The destructor counts down even when the handler throws. Reports can nest, so only the
    // outermost one, at count 0, frees the retired handlers.
    struct Done {
        TjxXMLParser &p;
        ~Done() {
            if (--p.fReporting == 0) p.fRetired.clear();
        }
    } done{*this};
    (*handler)(this, aPartType, aElementpath, aElement, aValue, aAttribName, aAttribValue);
}

bool TjxXMLParser::CompareFirstStartTag(const QString &aName) {
    while (Scan())
        if (CurPartType() == ptStartTag) return SameTextAscii(CurName(), aName);
    return false;
}

void TjxXMLParser::ScanAll() {
    SetNormalize(false);
    StartScan();
    const QString none;
    QString piTarget;
    QString path;
    path.reserve(256);
    const QString *remembered = &none; // the scanner keeps the names alive
    while (Scan()) {
        switch (CurPartType()) {
        case ptStartTag:
        case ptEmptyTag: {
            const TPartType type = CurPartType();
            const QString &name = CurName();
            const qsizetype parentLength = path.size();
            path += QLatin1Char('/');
            path += name;
            DoScanLine(type, path, name, none, none, none);
            for (const TXmlAttr &attr : CurAttr()) DoScanLine(type, path, name, none, attr.Name, attr.Value);
            if (type == ptStartTag) {
                // Text carries the element name only until the next tag: in "<a>x<b/>y</a>" both
                // texts have the path "/a", but x comes with the element "a" and y with an empty
                // one.
                remembered = &name;
            } else {
                // an empty-element tag closes at once: its end report lets a
                // handler that took over at the tag hand back
                path.truncate(parentLength);
                remembered = &none;
                DoScanLine(ptEndTag, path, name, none, none, none);
            }
            break;
        }
        case ptContent:
        case ptCData: DoScanLine(CurPartType(), path, *remembered, CurContent(), none, none); break;
        case ptEndTag: {
            const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
            // The end tag is reported with the parent's path: "/a/b" is cut to "/a" before b is
            // reported.
            path.truncate(slash < 0 ? 0 : slash);
            remembered = &none;
            DoScanLine(ptEndTag, path, CurName(), none, none, none);
            break;
        }
        // Copied, because the scanner reuses its target string for the next instruction.
        case ptPI: piTarget = CurName(); remembered = &piTarget; break;
        default: break;
        }
    }
}
