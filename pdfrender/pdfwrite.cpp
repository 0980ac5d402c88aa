/*
 * Turns numbers, names and objects into PDF text, and writes whole qpdf documents into a file
 * descriptor. WritePdfWithQpdf first adjusts the document's names and trailer, then lets the
 * writer push its bytes through TFilePipeline. The pipeline keeps a failure as a state instead of
 * raising it, and the state becomes an exception once the writer has returned. AppendPdfObject
 * calls itself for nested values, while RenamePdfNames walks the document with a list of pending
 * items.
 */
#include "pdfrender/pdfwrite.h"

#include "pdfprotocol/protocol.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The end of qpdf's writer: the bytes into the file, a megabyte at a time.
// It never raises (qpdf's writer finishes its pipelines in destructors): once
// a write failed or the bound is passed, it takes nothing more and says so.
class TFilePipeline final : public Pipeline {
public:
    enum class State { Writing, NoRoom, TooLarge };

    TFilePipeline(int aOutput, qint64 aMaxBytes) : Pipeline("Datei", nullptr), fOutput(aOutput), fMax(aMaxBytes) {
        fBuffer.reserve(kBuffer);
    }

    State Result() const { return fState; }

    void write(unsigned char const *aData, size_t aLength) override {
        if (fState != State::Writing) return;
        // Bytes are counted when they arrive, before they are buffered, and the piece that passes
        // the bound is dropped whole. With a bound of 100, pieces of 60 and 50 give 110: TooLarge,
        // and the buffered 60 are not written later either, as Put looks at the state.
        fWritten += qint64(aLength);
        if (fMax >= 0 && fWritten > fMax) {
            fState = State::TooLarge;
            return;
        }
        // What is buffered goes out first, or a large piece put directly into the file would
        // overtake it. It also keeps the buffer within its reserved megabyte.
        if (fBuffer.size() + aLength > kBuffer) Flush();
        if (aLength >= kBuffer)
            Put(reinterpret_cast<const char *>(aData), aLength);
        else
            fBuffer.append(reinterpret_cast<const char *>(aData), aLength);
    }
    void finish() override { Flush(); }

private:
    static constexpr size_t kBuffer = 1 << 20;

    void Flush() {
        Put(fBuffer.data(), fBuffer.size());
        // Emptied so that a second finish sends nothing twice.
        fBuffer.clear();
    }
    void Put(const char *aData, size_t aLength) {
        if (fState == State::Writing && !WritePdfFile(fOutput, QByteArrayView(aData, qsizetype(aLength))))
            fState = State::NoRoom;
    }

    const int fOutput;
    const qint64 fMax;
    qint64 fWritten = 0;
    State fState = State::Writing;
    std::string fBuffer;
};

} // namespace

std::optional<std::string> PdfNumber(double aValue) {
    // Written as a negation so that NaN, which fails every comparison, is refused along with the
    // infinities.
    if (!(std::fabs(aValue) <= kPdfMaxWritten)) return std::nullopt;
    // Fixed notation of tiny values is long: 5e-324 takes 326 characters, its zeros included.
    char text[400];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, aValue, std::chars_format::fixed);
    if (written.ec != std::errc()) return std::nullopt;
    return std::string(text, written.ptr);
}

void AppendPdfName(std::string &aOut, const std::string &aName) {
    static const char digits[] = "0123456789abcdef";
    aOut += '/';
    // Starts behind the slash the name brings, as one is already written.
    for (size_t i = 1; i < aName.size(); ++i) {
        // Unsigned, so that bytes from 128 up give valid indexes into the digits below. "/A B"
        // becomes "/A#20B", and a character 0 becomes "#23".
        const auto c = static_cast<unsigned char>(aName[i] == '\0' ? '#' : aName[i]);
        if (c > 32 && c < 127 && !std::strchr("#()<>[]{}/%", c)) {
            aOut += char(c);
            continue;
        }
        aOut += '#';
        aOut += digits[c >> 4];
        aOut += digits[c & 15];
    }
}

void AppendPdfObject(std::string &aOut, QPDFObjectHandle aObject,
                     const std::function<std::string(QPDFObjectHandle)> &aReference) {
    // Asked before the type, since the type tests look through a reference: objects that refer to
    // each other would otherwise be expanded without end.
    if (aObject.isIndirect()) {
        const QPDFObjGen object = aObject.getObjGen();
        aOut += aReference ? aReference(aObject)
                           : std::to_string(object.getObj()) + ' ' + std::to_string(object.getGen()) + " R";
    } else if (aObject.isArray()) {
        aOut += '[';
        const int count = aObject.getArrayNItems();
        for (int i = 0; i < count; ++i) {
            if (i > 0) aOut += ' ';
            AppendPdfObject(aOut, aObject.getArrayItem(i), aReference);
        }
        aOut += ']';
    } else if (aObject.isDictionary()) {
        aOut += "<<";
        for (const std::string &key : aObject.getKeys()) {
            // A key /K holding the array of 1 and 2 comes out as "<< /K [1 2] >>".
            aOut += ' ';
            AppendPdfName(aOut, key);
            aOut += ' ';
            AppendPdfObject(aOut, aObject.getKey(key), aReference);
        }
        aOut += " >>";
    } else if (aObject.isName()) {
        AppendPdfName(aOut, aObject.getName());
    } else {
        aOut += aObject.unparse();
    }
}

void RenamePdfNames(QPDF &aPdf, const std::function<std::string(const std::string &)> &aRenamed) {
    using Handle = QPDFObjectHandle;
    // A list instead of recursion, so that deep nesting does not use up the stack.
    std::vector<Handle> items{aPdf.getTrailer()};
    std::set<QPDFObjGen> met;
    // an object referred to once, and arrays and dictionaries held directly
    const auto walk = [&](Handle aValue) {
        // The set ends cycles, such as a page and its parent naming each other. Other direct
        // values hold nothing further to visit.
        if (aValue.isIndirect() ? met.insert(aValue.getObjGen()).second : aValue.isArray() || aValue.isDictionary())
            items.push_back(aValue);
    };
    const auto renamed = [&](Handle aValue) {
        // A name that is an object of its own is left to the loop below, which replaces it once
        // for all its references.
        return !aValue.isIndirect() && aValue.isName() ? aRenamed(aValue.getName()) : std::string();
    };
    while (!items.empty()) {
        Handle item = items.back();
        items.pop_back();
        if (item.isIndirect() && item.isName()) {
            const std::string name = aRenamed(item.getName());
            if (!name.empty()) aPdf.replaceObject(item.getObjGen(), Handle::newName(name));
            continue;
        }
        // Of a stream, the dictionary alone is looked at; names within its data stay as they are.
        if (item.isStream()) item = item.getDict();
        if (item.isArray()) {
            const int count = item.getArrayNItems();
            for (int i = 0; i < count; ++i) {
                Handle element = item.getArrayItem(i);
                const std::string name = renamed(element);
                if (!name.empty()) item.setArrayItem(i, Handle::newName(name));
                else walk(element);
            }
        } else if (item.isDictionary()) {
            // getKeys returns a set of its own, so keys can be removed and added during the loop.
            for (const std::string &key : item.getKeys()) {
                Handle value = item.getKey(key);
                const std::string name = renamed(value);
                if (!name.empty()) value = Handle::newName(name);
                else walk(value);
                const std::string renamedKey = aRenamed(key);
                if (!renamedKey.empty()) {
                    // The old key goes even when the new one is taken: with /A renamed to /B
                    // beside an existing /B, the value of /A is dropped.
                    item.removeKey(key);
                    if (!item.hasKey(renamedKey)) item.replaceKey(renamedKey, value);
                } else if (!name.empty()) {
                    item.replaceKey(key, value);
                }
            }
        }
    }
}

void WritePdfWithQpdf(QPDF &aPdf, QPDFWriter &aWriter, int aOutput, qint64 aMaxBytes, bool aNamesWithHash) {
    // qpdf writes the character 0 of a name as '#'
    if (aNamesWithHash)
        RenamePdfNames(aPdf, [](const std::string &aName) {
            if (aName.find('#') == std::string::npos) return std::string();
            std::string written;
            // The character 0 is what qpdf writes as '#', so "/A#B" ends up as "/A#23B" in the
            // file. The literal is split because "\023" would be one octal escape, and its length
            // is given because it starts with a zero byte.
            for (const char c : aName) written += c == '#' ? std::string("\0" "23", 3) : std::string(1, c);
            return written;
        });
    // The 0 holds the place of the count, which the writer fills in.
    aPdf.getTrailer().replaceKey("/Size", QPDFObjectHandle::newInteger(0));
    if (lseek(aOutput, 0, SEEK_SET) != 0) throw EPdfNoRoom();
    TFilePipeline file(aOutput, aMaxBytes);
    // The pipeline lives as long as this call, so aWriter must not be used to write again
    // afterwards.
    aWriter.setOutputPipeline(&file);
    aWriter.write();
    // Looked at after the write, as the pipeline itself raises nothing; the file may already hold
    // part of the output then.
    if (file.Result() == TFilePipeline::State::NoRoom) throw EPdfNoRoom();
    if (file.Result() == TFilePipeline::State::TooLarge) throw EPdfTooLarge();
}
