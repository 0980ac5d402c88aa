#pragma once
// A page of 5,000 short price-list texts at 1920 x 1080, and the reference the
// text benchmarks are measured against: the same strings drawn as
// pre-laid-out QStaticText in the same font and size.

#include "benchutil.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QStaticText>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace textpage {

const int kTexts = benchutil::Sized(5000, 1000);
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kFontSize = 8; // points
inline const QString kFontName = QStringLiteral("Arial");

inline const QStringList &Strings() {
    static const QStringList strings = [] {
        const QStringList words = {QStringLiteral("Einstärken"), QStringLiteral("Gleitsicht"),
                                   QStringLiteral("Kunststoff 1.6"), QStringLiteral("superentspiegelt"),
                                   QStringLiteral("gehärtet"), QStringLiteral("Ø 65"), QStringLiteral("sph -4,00")};
        QStringList list;
        for (int i = 0; i < kTexts; ++i)
            list.append(words[i % words.size()] + QStringLiteral(" %1,%2 €").arg(10 + i % 190).arg(i % 100, 2, 10,
                                                                                                   QLatin1Char('0')));
        return list;
    }();
    return strings;
}

// 20 columns by 250 rows, rows 4 pixels apart (texts overlap, as a dense page's would at this size).
inline QPoint Position(int i) { return QPoint(8 + (i % 20) * 95, 4 + (i / 20) * 4); }

inline QImage Frame() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    return image;
}

// Times painting whole frames; records frames per second under the name (the
// best of repeated runs, see --benchmark_repetitions, as the least disturbed).
inline void TimeFrames(benchmark::State &state, const std::string &name,
                       const std::function<void(QPainter &)> &paint) {
    QImage image = Frame();
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            paint(painter);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["ms/frame"] = seconds * 1000 / double(state.iterations());
    benchutil::Record(name, double(state.iterations()) / seconds);
}

// The reference: the strings as QStaticText laid out once, in the same font.
inline void BM_QStaticText(benchmark::State &state) {
    QFont font(kFontName);
    font.setPointSizeF(kFontSize);
    font.setKerning(false);
    std::vector<QStaticText> texts;
    texts.reserve(kTexts);
    for (const QString &s : Strings()) {
        QStaticText text(s);
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
        texts.push_back(text);
    }
    TimeFrames(state, "QStaticText", [&](QPainter &painter) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int i = 0; i < kTexts; ++i) painter.drawStaticText(Position(i), texts[size_t(i)]);
    });
}

// Prints the figure's time per frame beside the reference's (the median of
// the rounds); the target is at most `maxRatio` times the reference time, in
// the median of the rounds' time ratios.
inline void CompareFrames(const char *what, const std::string &figure, double maxRatio) {
    if (!benchutil::MeasuredTogether(what, figure, "QStaticText")) return;
    // the time ratio is the reference's rate over the figure's
    const benchutil::TPaired p = benchutil::Paired("QStaticText", figure);
    const double f = 1000 / p.Baseline, b = 1000 / p.Figure;
    std::printf("%-28s %8.2f ms/frame  baseline QStaticText %8.2f ms/frame  ratio %.2f (median of %d rounds, target <= "
                "%.2f) %s\n",
                what, f, b, p.Ratio, p.Rounds, maxRatio, benchutil::AtMost(p.Ratio, maxRatio, what));
}

} // namespace textpage
