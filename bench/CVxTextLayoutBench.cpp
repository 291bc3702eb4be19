// Caption layout at the storyboard's font size of 256: VxCreateTextLayout beside Qt's QTextLayout on
// the same font, width and format ranges, taking each glyph's outline with QRawFont::pathForGlyph
// (a colour glyph's bounding box) as the layout's records do. Three captions: a wrapped Latin one
// with three colour spans, a vertical CJK one, and a line of text and emoji. Also the fitted
// factory's time and the layouts it makes per fit.
#include "CVxQtTextLayout.h"
#include "CVxTextLayoutSpanList.h"
#include "VxBenchApplication.h"
#include "VxCreateTextLayout.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr float kFontSize = 256;
constexpr float kBoxWidth = 4000;
constexpr float kBoxHeight = 4000;

struct SCaptionRange {
    int start;
    int length;
    QColor color; // a colour span
    QString family; // a family span when not empty
};

struct SCaption {
    const char* family;
    QString text;
    bool vertical;
    std::vector<SCaptionRange> ranges;
};

const SCaption& captionOf(int index)
{
    static const std::vector<SCaption> captions = {
        { "DejaVu Sans",
            QStringLiteral("Every caption of the timeline is shaped once and drawn many times: these words wrap "
                           "inside their box, and three spans give them colours of their own."),
            false, { { 6, 7, Qt::red, {} }, { 60, 12, Qt::green, {} }, { 120, 20, Qt::blue, {} } } },
        { "WenQuanYi Micro Hei",
            QString::fromUtf8("\xE5\xAD\x97\xE5\xB9\x95\xE6\x96\x87\xE6\x9C\xAC\xE7\xAB\x96\xE6\x8E\x92\xE5\xAF\xB9"
                              "\xE9\xBD\x90\xE6\x96\xB9\xE5\xBC\x8F\n\xE6\xAF\x8F\xE4\xB8\x80\xE5\x88\x97\xE4\xBB\x8E"
                              "\xE5\x8F\xB3\xE5\x90\x91\xE5\xB7\xA6\xE6\x8E\x92\xE5\x88\x97\n\xE8\xA7\x86\xE9\xA2\x91"
                              "\xE7\xBC\x96\xE8\xBE\x91\xE5\x99\xA8\xE7\x9A\x84\xE5\xAD\x97\xE5\xB9\x95"),
            true, {} },
        { "DejaVu Sans", QString::fromUtf8("Party time \xF0\x9F\x8E\x89 with friends \xF0\x9F\x98\x80 tonight!"), false,
            { { 11, 2, {}, QStringLiteral("Noto Color Emoji") }, { 27, 2, {}, QStringLiteral("Noto Color Emoji") } } },
    };
    return captions[std::size_t(index)];
}

CVxRefPtr<CVxFont> fontOf(const SCaption& caption)
{
    SVxFontDesc desc;
    desc.family = CVxString(caption.family);
    desc.pixelSize = kFontSize;
    desc.styleBits.noLetterSpacing = caption.vertical ? 1 : 0;
    return CVxFont::create(desc);
}

CVxRefPtr<CVxTextLayoutSpanList> spansOf(const SCaption& caption)
{
    CVxRefPtr<CVxTextLayoutSpanList> list(new CVxTextLayoutSpanList);
    for (const SCaptionRange& range : caption.ranges) {
        const int end = range.start + range.length;
        if (!range.family.isEmpty()) {
            list->push(
                std::make_unique<CVxTextLayout::FamilySpan>(range.start, end, CVxString::fromQString(range.family)));
            continue;
        }
        const SVxColor color { float(range.color.redF()), float(range.color.greenF()), float(range.color.blueF()), 1 };
        list->push(std::make_unique<CVxTextLayout::ColorSpan>(range.start, end, color));
    }
    return list;
}

void BM_CaptionLayout_Vx(benchmark::State& state)
{
    benchEnsureApplication();
    const SCaption& caption = captionOf(int(state.range(0)));
    const CVxRefPtr<CVxFont> font = fontOf(caption);
    font->ensureQtFont();
    const CVxString text = CVxString::fromQString(caption.text);
    for (auto _ : state) {
        const CVxRefPtr<CVxTextLayoutSpanList> spans = caption.ranges.empty() ? nullptr : spansOf(caption);
        const CVxRefPtr<CVxQtTextLayout> layout = VxCreateTextLayout(
            text, font.get(), {}, kBoxWidth, kBoxHeight, caption.vertical ? CVxTextLayout::kVertical : 0u, spans.get());
        benchmark::DoNotOptimize(layout->boundingRect());
    }
}

// What the records take of each glyph: its outline, or a colour glyph's box.
void takeGlyphs(const QList<QGlyphRun>& runs)
{
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        const bool colour = font.familyName().contains(QLatin1String("Emoji"), Qt::CaseInsensitive);
        for (const quint32 glyph : run.glyphIndexes()) {
            if (colour)
                benchmark::DoNotOptimize(font.boundingRect(glyph));
            else
                benchmark::DoNotOptimize(font.pathForGlyph(glyph));
        }
    }
}

void BM_CaptionLayout_Qt(benchmark::State& state)
{
    benchEnsureApplication();
    const SCaption& caption = captionOf(int(state.range(0)));
    const CVxRefPtr<CVxFont> font = fontOf(caption);
    const QFont qtFont = font->qtFont();
    QVector<QTextLayout::FormatRange> formats;
    for (const SCaptionRange& range : caption.ranges) {
        QTextLayout::FormatRange format;
        format.start = range.start;
        format.length = range.length;
        if (range.family.isEmpty())
            format.format.setForeground(range.color);
        else
            format.format.setFontFamily(range.family);
        formats.push_back(format);
    }
    QTextOption option;
    option.setWrapMode(caption.vertical ? QTextOption::NoWrap : QTextOption::WordWrap);
    for (auto _ : state) {
        for (const QString& paragraph : caption.text.split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, qtFont);
            layout.setCacheEnabled(true); // the glyphs are read after the layout, as ours are
            layout.setTextOption(option);
            layout.setFormats(formats);
            layout.beginLayout();
            qreal y = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(kBoxWidth);
                line.setPosition(QPointF(0, y));
                y += line.height();
            }
            layout.endLayout();
            takeGlyphs(layout.glyphRuns());
        }
    }
}

// A 150-character caption at 256 pixels in a box it overflows: the fitted factory shrinks the font.
void BM_FittedCaptionLayout(benchmark::State& state)
{
    benchEnsureApplication();
    const SCaption& caption = captionOf(0);
    SVxTextFontRequest request;
    request.family = CVxString(caption.family);
    request.fontSize = kFontSize;
    const CVxString text = CVxString::fromQString(caption.text);
    const std::uint64_t before = CVxQtTextLayout::madeCount();
    for (auto _ : state) {
        const CVxRefPtr<CVxTextLayoutSpanList> spans = spansOf(caption);
        benchmark::DoNotOptimize(VxCreateFittedTextLayout(text, request, {}, spans.get(), 1920, 400, 0, nullptr));
    }
    state.counters["layouts_per_fit"]
        = benchmark::Counter(double(CVxQtTextLayout::madeCount() - before) / double(state.iterations()));
}

} // namespace

BENCHMARK(BM_CaptionLayout_Vx)->ArgName("caption")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaptionLayout_Qt)->ArgName("caption")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FittedCaptionLayout)->Unit(benchmark::kMicrosecond);
