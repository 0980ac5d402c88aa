#include "foundation/xmlparser.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

void TjxXMLParser::PushScanlineProc(TjxXMLParserScanline handler) {
    fScanlineProcStack.push_back(std::move(FOnScanLine));
    FOnScanLine = std::move(handler);
}

void TjxXMLParser::PopScanlineProc() {
    if (fScanlineProcStack.empty()) throw Exception(QStringLiteral("Unbalanced stack or queue operation"));
    FOnScanLine = std::move(fScanlineProcStack.back());
    fScanlineProcStack.pop_back();
}

void TjxXMLParser::DoScanLine(TPartType aPartType, const QString &aElementpath, const QString &aElement,
                              const QString &aValue, const QString &aAttribName, const QString &aAttribValue) {
    if (!FOnScanLine) return;
    // a copy: the handler may replace itself while it runs
    const TjxXMLParserScanline handler = FOnScanLine;
    handler(this, aPartType, aElementpath, aElement, aValue, aAttribName, aAttribValue);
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
    QString path;
    path.reserve(256);
    QString remembered;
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
                remembered = name;
            } else {
                // an empty-element tag closes at once: its end report lets a
                // handler that took over at the tag hand back
                path.truncate(parentLength);
                remembered.clear();
                DoScanLine(ptEndTag, path, name, none, none, none);
            }
            break;
        }
        case ptContent:
        case ptCData: DoScanLine(CurPartType(), path, remembered, CurContent(), none, none); break;
        case ptEndTag: {
            const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
            path.truncate(slash < 0 ? 0 : slash);
            remembered.clear();
            DoScanLine(ptEndTag, path, CurName(), none, none, none);
            break;
        }
        case ptPI: remembered = CurName(); break;
        default: break;
        }
    }
}
