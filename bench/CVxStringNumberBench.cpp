// CVxString's numbers and arg against QString's, the same template run over both types, so that each
// pair (BM_String_<Operation>/Vx and /Qt) reads as a ratio from one run.
#include "CVxString.h"

#include <QString>
#include "VxBenchPair.h"

#include <benchmark/benchmark.h>

namespace {

// The same member names as in QtSide let a benchmark template switch library by its Side parameter
// alone. The char16_t literal is handed over as CVxChar units through a cast, with -1 in the place
// of a length.
struct VxSide {
    using String = CVxString;
    using Char = CVxChar;
    static CVxString make(const char16_t* text) { return CVxString(reinterpret_cast<const CVxChar*>(text), -1); }
};

struct QtSide {
    using String = QString;
    using Char = QChar;
    // Without a size, fromUtf16 reads up to the terminating zero.
    static QString make(const char16_t* text) { return QString::fromUtf16(text); }
};

template <typename Side> void BM_String_Arg(benchmark::State& state)
{
    const auto pattern = Side::make(u"Clip %1 moved to %2 on track %3");
    const auto clip = Side::make(u"interview.mp4");
    const auto time = Side::make(u"00:01:23.040");
    const auto track = Side::make(u"V2");
    // In QString each arg fills the lowest-numbered marker left and returns a new string, so one
    // pass makes three; the first reads "Clip interview.mp4 moved to %2 on track %3". No inserted
    // text holds a marker that a later call could fill by mistake.
    for (auto _ : state)
        benchmark::DoNotOptimize(pattern.arg(clip).arg(time).arg(track));
}

template <typename Side> void BM_String_ArgNumbers(benchmark::State& state)
{
    const auto pattern = Side::make(u"Frame %1 of %2 at %3 fps");
    int frame = 0;
    for (auto _ : state) {
        // Width 6, base 10 and a zero as fill: frame 42 is written as 000042. The other two values
        // stay the same in every pass.
        benchmark::DoNotOptimize(pattern.arg(frame, 6, 10, typename Side::Char('0')).arg(90000).arg(29.97));
        ++frame;
    }
}

// Formats a value that changes at every step, so that no result can be reused.
template <typename Format, typename Value>
void formatInTurn(benchmark::State& state, Value value, Value step, Format format)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(format(value));
        value += step;
    }
}

// Parses four texts of different lengths in turn.
template <typename Side, typename Parse>
void parseInTurn(benchmark::State& state, const char16_t* const (&texts)[4], Parse parse)
{
    const typename Side::String strings[]
        = { Side::make(texts[0]), Side::make(texts[1]), Side::make(texts[2]), Side::make(texts[3]) };
    unsigned i = 0;
    // Only the low two bits of i are used, so the texts come in the order 0, 1, 2, 3, 0, and a
    // wrap of the unsigned counter does not disturb it.
    for (auto _ : state)
        benchmark::DoNotOptimize(parse(strings[i++ & 3]));
}

template <typename Side> void BM_String_NumberInt(benchmark::State& state)
{
    formatInTurn(state, -123456789, 7919, [](int n) { return Side::String::number(n); });
}

template <typename Side> void BM_String_NumberDouble(benchmark::State& state)
{
    // With six significant digits the first value gives 3.14159 and the next, 1.25 higher,
    // 4.39159.
    formatInTurn(state, 3.14159265358979, 1.25, [](double x) { return Side::String::number(x, 'g', 6); });
}

template <typename Side> void BM_String_ToInt(benchmark::State& state)
{
    // Nine digits, a negative number, a leading space before the largest 32-bit int, and a single
    // digit.
    const char16_t* const texts[] = { u"123456789", u"-42", u" 2147483647", u"7" };
    parseInTurn<Side>(state, texts, [](const typename Side::String& text) {
        bool ok;
        return text.toInt(&ok);
    });
}

template <typename Side> void BM_String_ToDouble(benchmark::State& state)
{
    // A long fraction, a negative number, an exponent and a plain decimal.
    const char16_t* const texts[] = { u"3.14159265358979", u"-0.5", u"1e-7", u"12345.678" };
    parseInTurn<Side>(state, texts, [](const typename Side::String& text) {
        bool ok;
        return text.toDouble(&ok);
    });
}

VX_BENCH_PAIR(BM_String_Arg, VxSide, QtSide);
VX_BENCH_PAIR(BM_String_ArgNumbers, VxSide, QtSide);
VX_BENCH_PAIR(BM_String_NumberInt, VxSide, QtSide);
VX_BENCH_PAIR(BM_String_NumberDouble, VxSide, QtSide);
VX_BENCH_PAIR(BM_String_ToInt, VxSide, QtSide);
VX_BENCH_PAIR(BM_String_ToDouble, VxSide, QtSide);

} // namespace
