#include "pdfrender/pdfwrite.h"

#include "pdfprotocol/protocol.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFWriter.hh>

#include <unistd.h>

#include <string>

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
        fWritten += qint64(aLength);
        if (fMax >= 0 && fWritten > fMax) {
            fState = State::TooLarge;
            return;
        }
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

void WritePdfWithQpdf(QPDFWriter &aWriter, int aOutput, qint64 aMaxBytes) {
    if (lseek(aOutput, 0, SEEK_SET) != 0) throw EPdfNoRoom();
    TFilePipeline file(aOutput, aMaxBytes);
    aWriter.setOutputPipeline(&file);
    aWriter.write();
    if (file.Result() == TFilePipeline::State::NoRoom) throw EPdfNoRoom();
    if (file.Result() == TFilePipeline::State::TooLarge) throw EPdfTooLarge();
}
