// Arbitrary bytes as a design board's record and as its clipboard data. A
// record loads, saves and loads again to the same bytes; a record that cannot
// be read leaves the board as it was. Clipboard data is pasted onto a board
// with items (where pasted items land on them) and what was pasted is copied
// and pasted once more. Damaged input must raise or warn, never crash or hang.
#include "board/boardmodel.h"

#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/pmxregister.h"
#include "Pmx/shapeitems.h"
#include "foundation/exceptions.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/notifier.h"
#include "fuzzpdf.h"

#include <QBuffer>
#include <QScopeGuard>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QByteArray Save(TPmxDesignBoardModel &aBoard) {
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    aBoard.SaveToStream(stream);
    return bytes;
}

void Load(TPmxDesignBoardModel &aBoard, QByteArray aBytes) {
    QBuffer stream(&aBytes);
    stream.open(QIODevice::ReadOnly);
    aBoard.LoadFromStream(stream);
}

void Paste(TPmxDesignBoardModel &aBoard, QByteArray aBytes) {
    QBuffer stream(&aBytes);
    stream.open(QIODevice::ReadOnly);
    aBoard.ReadClipboardData(stream);
}

// The starting state of a board, with a small cache.
void Reset(TPmxDesignBoardModel &board) {
    board.SetShowRuler(false);
    board.SetScreenSize(QSize(64, 64));
    board.HilfslinienList(true).clear();
    board.HilfslinienList(false).clear();
    board.SetDesignBoardBackgroundIndexString(QString());
    board.SetAutoHeight(false);
    board.SetAutoHeightAddValue(0);
    board.SetPrinterOrientation(poPortrait);
    board.SetScale(1);
    board.SetDrawOffset(0, 0);
}

// Boards are made once (making one paints a screen-sized cache); each input
// gives them a fresh container, and they go back to their starting state
// after it, so that an input leaves no memory behind.
TPmxDesignBoardModel &Board(int aIndex) {
    static TPmxDesignBoardModel boards[2];
    static const bool reset = [] {
        for (TPmxDesignBoardModel &board : boards) Reset(board);
        return true;
    }();
    (void)reset;
    return boards[aIndex];
}

// Two items, one of them where a copy of the seeds' first item lands, and a guide line.
void Fill(TPmxDesignBoardModel &aBoard) {
    TPmxContainer &page = *aBoard.PmxContainer();
    for (double at : {0.0, 1.0}) {
        auto item = std::make_unique<TPmxDIRectangle>();
        item->Left().SetSimpleValue(at);
        item->Top().SetSimpleValue(at);
        page.AddDrawItemX(std::move(item), QStringLiteral("A"));
    }
    aBoard.addHilfsLinie(true, 2);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static TjxRecordingNotifier notifier; // damaged data warns through it
    static const bool registered = [] {
        InstallFontSubstitutes();
        SetJxNotifier(&notifier);
        RegisterPmxClasses();
        return true;
    }();
    (void)registered;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TPmxDesignBoardModel &board = Board(0);
    TPmxDesignBoardModel &again = Board(1);
    TPmxContainer page, pageAgain;
    const auto detach = qScopeGuard([&] {
        for (TPmxDesignBoardModel *b : {&board, &again}) {
            b->SetPmxContainer(nullptr);
            Reset(*b);
        }
        notifier.Clear();
    });
    board.SetPmxContainer(&page);
    again.SetPmxContainer(&pageAgain);

    // The record.
    Fill(board);
    const QByteArray before = Save(board);
    bool loaded = false;
    try {
        Load(board, bytes);
        loaded = true;
    } catch (const Exception &) {
        // A record that cannot be read changes nothing; one that was read but
        // cannot be shown (a negative extent found while solving) stays read.
        const QByteArray after = Save(board);
        if (after != before) {
            again.addHilfsLinie(true, 2); // what a record without board part keeps
            try {
                Load(again, bytes);
            } catch (const Exception &) {
            }
            if (after != Save(again)) std::abort();
        }
    }
    if (loaded) {
        try {
            const QByteArray saved = Save(board);
            Load(again, saved);
            if (Save(again) != saved) std::abort();
        } catch (const Exception &) {
            // a negative extent found while solving is reported, not a fault
        }
    }

    // The clipboard data.
    page.Clear();
    Fill(board);
    try {
        Paste(board, bytes);
        board.SelectAllDrawItems();
        QByteArray copied;
        QBuffer stream(&copied);
        stream.open(QIODevice::ReadWrite);
        board.WriteClipboardData(stream);
        notifier.Clear();
        Paste(board, copied);
        // What the board wrote itself pastes without a warning (pictures aside).
        for (const TjxMessage &message : notifier.Messages())
            if (message.Text.startsWith(QStringLiteral("Die Elemente in der Zwischenablage"))) std::abort();
        Save(board);
    } catch (const Exception &) {
    }
    return 0;
}
