#pragma once
// Reading back what was written into a (memory) file.

#include "pdfprotocol/protocol.h"

#include <QByteArray>

#include <optional>

// The whole content of the file from its start; none when a read failed.
inline std::optional<QByteArray> MemoryFileContent(int aFile) {
    QByteArray bytes;
    if (!ReadPdfFile(aFile, [&](QByteArrayView aPiece) {
            bytes.append(aPiece);
            return true;
        }))
        return std::nullopt;
    return bytes;
}
