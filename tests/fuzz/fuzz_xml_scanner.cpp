// Scans a document with the element-path parser and a handler stack that
// follows the nesting. Malformed input must raise, never crash.
#include "foundation/exceptions.h"
#include "foundation/xmlparser.h"

#include <cstddef>
#include <cstdint>

// Tries the first-tag check and then a full scan on the same parser. Each has its own try, so a
// document whose first tag is refused is still scanned.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TjxXMLParser parser;
    parser.SetBuffer(bytes);
    try {
        parser.CompareFirstStartTag(QStringLiteral("Data"));
    } catch (const Exception &) {
    }
    int depth = 0;
    qsizetype total = 0;
    // Captured by reference because it pushes itself, so it must outlive the scan.
    TjxXMLParserScanline handler = [&](TjxXMLParser *sender, TPartType type, const QString &path,
                                       const QString &element, const QString &value, const QString &attrName,
                                       const QString &attrValue) {
        total += path.size() + element.size() + value.size() + attrName.size() + attrValue.size();
        if ((type == ptStartTag || type == ptEmptyTag) && attrName.isEmpty()) {
            sender->PushScanlineProc(handler);
            // Counts our own pushes, so that a surplus end tag never pops a handler that wasn't
            // pushed here.
            ++depth;
        } else if (type == ptEndTag && depth > 0) {
            sender->PopScanlineProc();
            --depth;
        }
    };
    parser.SetOnScanLine(handler);
    try {
        parser.ScanAll();
    } catch (const Exception &) {
    }
    // Sizes only add up, so this gives 0.
    return total < 0;
}
