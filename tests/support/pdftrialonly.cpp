// A program in the PDF worker's place for tests (support/pdfstandin.h): it
// answers the program's small trial job (kPdfTrialKey) as the worker does,
// with the blank part asked for, and hangs at the first other job, reading
// and answering nothing from then on. Started as "slow", it goes on instead,
// answers the program's asks whether it answers (TPmxPdfFrame::Ping) and
// never the end of any other job: a worker on a machine too busy for its
// jobs. It starts in a moment on any machine.
#include "pdfprotocol/protocol.h"

#include <QImage>
#include <QtEndian>

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
quint32 Be32At(const char *aBytes) { return qFromBigEndian<quint32>(aBytes); }

// Answers the trial job aId asks; False when it cannot.
bool AnswerTrial(quint32 aId, const QByteArray &aRequest, int aBytesFile) {
    const std::optional<TPmxPdfRequest> request = DecodePdfRequest(aRequest, aBytesFile);
    close(aBytesFile);
    if (!request || request->Job != TPmxPdfJob::Render) return false;
    TPmxPdfReply reply;
    reply.Job = TPmxPdfJob::Render;
    reply.Image = QImage(request->Part.size(), QImage::Format_ARGB32_Premultiplied);
    reply.Image.fill(Qt::white);
    const TPdfFile pixels(PdfPixelsFile(reply.Image));
    const QByteArray answer = EncodePdfReply(reply);
    QByteArray frame(kPdfEndFrameHeader, Qt::Uninitialized);
    qToBigEndian(aId, frame.data());
    qToBigEndian(quint32(TPmxPdfWorkerEnd::Exited), frame.data() + 4);
    qToBigEndian(quint32(0), frame.data() + 8);
    qToBigEndian(kPdfFrameFile, frame.data() + 12);
    qToBigEndian(quint32(answer.size()), frame.data() + 16);
    frame += answer;
    return pixels.Valid() && SendAll(STDOUT_FILENO, frame.constData(), frame.size(), pixels.Get(), -1);
}

// Answers that it answers.
bool AnswerPing() {
    const QByteArray frame(kPdfEndFrameHeader, '\0');
    return SendAll(STDOUT_FILENO, frame.constData(), frame.size(), -1, -1);
}
} // namespace

int main(int argc, char **argv) {
    const bool slow = argc > 1 && std::strcmp(argv[1], "slow") == 0;
    QByteArray input;
    QList<int> files;
    for (;;) {
        pollfd ready{STDIN_FILENO, POLLIN, 0};
        if (poll(&ready, 1, -1) < 0 && errno != EINTR) return 1;
        char piece[64 * 1024];
        const qsizetype n = ReceiveWithFiles(STDIN_FILENO, piece, sizeof piece, files);
        // the program's end
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return 1;
        }
        input.append(piece, n);
        while (input.size() >= kPdfJobFrameHeader) {
            const char *header = input.constData();
            const qsizetype length = Be32At(header + 28);
            if (input.size() < kPdfJobFrameHeader + length) break;
            if (slow && TPmxPdfFrame(Be32At(header)) == TPmxPdfFrame::Ping && !AnswerPing()) return 1;
            if (TPmxPdfFrame(Be32At(header)) == TPmxPdfFrame::Job) {
                const quint64 key = quint64(Be32At(header + 20)) << 32 | Be32At(header + 24);
                // a slow one goes on, a job's bytes dropped unread
                if (slow && key != kPdfTrialKey && !files.isEmpty()) {
                    close(files.takeFirst());
                    input.remove(0, kPdfJobFrameHeader + length);
                    continue;
                }
                if (key != kPdfTrialKey || files.isEmpty()) {
                    for (;;) pause();
                }
                if (!AnswerTrial(Be32At(header + 4), input.mid(kPdfJobFrameHeader, length), files.takeFirst()))
                    return 1;
            }
            input.remove(0, kPdfJobFrameHeader + length);
        }
    }
}
