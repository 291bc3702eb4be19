// UTF-8 decoding and encoding of 1 MiB of ASCII and of CJK text, beside Qt's codec.
#include "VxTextCodec.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kTextBytes = 1 << 20;

// Built on the first call and kept for the rest of the run. The benchmarks fetch it before their
// loops, so building it is not timed.
const std::string& asciiText()
{
    static const std::string text = [] {
        std::string t;
        while (t.size() < kTextBytes)
            t += "The quick brown fox jumps over the lazy dog. 0123456789\n";
        // The line is 56 bytes long and does not divide 1,048,576, so the loop overshoots. Cutting
        // inside a line is harmless because an ASCII character is a single byte.
        t.resize(kTextBytes);
        return t;
    }();
    return text;
}

const std::string& cjkText()
{
    static const std::string text = [] {
        std::string t;
        const char* sentence = "\xE4\xB8\xAD\xE6\x96\x87\xE8\xA7\x86\xE9\xA2\x91\xE7\xBC\x96\xE8\xBE\x91"
                               "\xE5\x99\xA8\xE3\x80\x82"; // seven CJK characters and a full stop
        // Stops short instead of cutting, since a cut could split a three-byte character: 43,690
        // sentences of 24 bytes make 1,048,560 bytes, 16 under the limit.
        while (t.size() + 24 <= kTextBytes)
            t += sentence;
        return t;
    }();
    return text;
}

const std::string& textFor(const benchmark::State& state)
{
    return state.range(0) ? cjkText() : asciiText();
}

// The path every UTF-8 string constructor takes: one unit per byte, then cut to the length written.
CVxString decodeWithVx(const std::string& bytes)
{
    // One unit per byte is enough room: a UTF-8 sequence of one to three bytes gives one unit, and
    // one of four bytes gives a surrogate pair. The CJK text ends up using 349,520 of its
    // 1,048,560 units.
    CVxString result(int(bytes.size()), Vx::NoInit);
    auto* units = reinterpret_cast<unsigned short*>(result.data());
    unsigned short* end = VxUtf8ToUtf16(units, bytes.data(), int(bytes.size()), nullptr);
    result.resize(int(end - units));
    return result;
}

void BM_Utf8Decode_Vx(benchmark::State& state)
{
    const std::string& bytes = textFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeWithVx(bytes));
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}

void BM_Utf8Decode_Qt(benchmark::State& state)
{
    const std::string& bytes = textFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(QString::fromUtf8(bytes.data(), int(bytes.size())));
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}

void BM_Utf8Encode_Vx(benchmark::State& state)
{
    // Decoded before the loop, so that only encoding is timed. units points into text, which has
    // to stay unchanged while the loop runs.
    const CVxString text = decodeWithVx(textFor(state));
    const auto* units = reinterpret_cast<const unsigned short*>(text.constData());
    for (auto _ : state)
        benchmark::DoNotOptimize(VxUtf16ToUtf8(units, text.size()));
    // Counts UTF-8 bytes although the input is UTF-16, so that encoding and decoding rates share
    // one measure.
    state.SetBytesProcessed(state.iterations() * std::int64_t(textFor(state).size()));
}

void BM_Utf8Encode_Qt(benchmark::State& state)
{
    const std::string& bytes = textFor(state);
    const QString text = QString::fromUtf8(bytes.data(), int(bytes.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(text.toUtf8());
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}

} // namespace

// Argument 0: ASCII text, 1: CJK text.
BENCHMARK(BM_Utf8Decode_Vx)->Arg(0)->Arg(1);
BENCHMARK(BM_Utf8Decode_Qt)->Arg(0)->Arg(1);
BENCHMARK(BM_Utf8Encode_Vx)->Arg(0)->Arg(1);
BENCHMARK(BM_Utf8Encode_Qt)->Arg(0)->Arg(1);
