// Template mode's ruler over a span three screens wide (5760 pixels), a labelled tick every 120
// pixels, at each of its label modes (the argument: frames per labelled tick):
// - TemplateRulerPaint/Tn: one drag step over the ruler: the ten time and pixel conversions of
//   the step, each keeping the fraction it loses, then the ruler painted into a QImage of its size.
// - TemplateRulerPaint/QPainter: the peer, bare QPainter drawing the same ticks and labels into
//   the same QImage after the same conversions done by plain rounding down, which keeps nothing.
// The target is a ratio of at most 1.2.
#include "CTNTemplateRuler.h"
#include "VxBenchApplication.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kRulerWidth = 5760;
constexpr int kRulerHeight = 28;
constexpr int kTickSpacing = 120;
constexpr int kConversionsPerStep = 10;
constexpr double kFrameMs = 33.333333333333336;
constexpr int kLabelModes[] = { 10, 15, 30, 60, 150, 300, 600, 900, 1800, 3600, 9000, 18000, 36000, 54000, 108000, 216000 };

double scaleFor(int labelMode)
{
    return kTickSpacing / (labelMode * kFrameMs);
}

void setUpRuler(CTNTemplateRuler& ruler, int labelMode)
{
    ruler.resize(kRulerWidth, kRulerHeight);
    const double scale = scaleFor(labelMode);
    ruler.setScale(std::int64_t(kRulerWidth / scale), labelMode, kTickSpacing, scale);
}

void BM_TemplateRulerPaint_Tn(benchmark::State& state)
{
    benchEnsureApplication();
    CTNTemplateRuler ruler;
    setUpRuler(ruler, int(state.range(0)));
    QImage picture(ruler.size(), QImage::Format_ARGB32_Premultiplied);
    const int origin = ruler.mapToGlobal(QPoint(0, 0)).x();
    int x = 0;
    for (auto _ : state) {
        for (int i = 0; i < kConversionsPerStep; ++i) {
            x = (x + 37) % kRulerWidth;
            benchmark::DoNotOptimize(ruler.timeToPosition(ruler.positionToTime(origin + x)));
        }
        ruler.render(&picture);
    }
    state.counters["ticks"] = double(ruler.ticks().size());
}

void BM_TemplateRulerPaint_QPainter(benchmark::State& state)
{
    benchEnsureApplication();
    // The same ticks, labelled as the ruler labels them.
    CTNTemplateRuler ruler;
    setUpRuler(ruler, int(state.range(0)));
    const QVector<STNRulerTick> ticks = ruler.ticks();
    const double scale = ruler.pixelsPerMs();
    QImage picture(QSize(kRulerWidth, kRulerHeight), QImage::Format_ARGB32_Premultiplied);
    const QColor ground(QStringLiteral("#1B1B1C"));
    const QColor labelled(QStringLiteral("#6D6D6D"));
    const QColor plain(QStringLiteral("#474747"));
    int x = 0;
    for (auto _ : state) {
        for (int i = 0; i < kConversionsPerStep; ++i) {
            x = (x + 37) % kRulerWidth;
            const double time = std::floor(x / scale);
            benchmark::DoNotOptimize(int(std::floor(time * scale)));
        }
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(picture.rect(), ground);
        QFont font = painter.font();
        font.setPointSizeF(9.0);
        painter.setFont(font);
        for (const STNRulerTick& tick : ticks) {
            painter.setPen(QPen(tick.labelled ? labelled : plain, 0.5));
            painter.drawLine(tick.x, 0, tick.x, tick.labelled ? 10 : 6);
            if (tick.labelled)
                painter.drawText(QPointF(tick.x + 1, kRulerHeight * 0.5 + 12), tick.label);
        }
    }
    state.counters["ticks"] = double(ticks.size());
}

void labelModes(benchmark::internal::Benchmark* bench)
{
    for (const int mode : kLabelModes)
        bench->Arg(mode);
}

BENCHMARK(BM_TemplateRulerPaint_Tn)->Name("TemplateRulerPaint/Tn")->Apply(labelModes);
BENCHMARK(BM_TemplateRulerPaint_QPainter)->Name("TemplateRulerPaint/QPainter")->Apply(labelModes);

} // namespace
