// CVxByteArray against QByteArray, the same template run over both types, so that each pair
// (BM_ByteArray_<Operation>/Vx and /Qt) reads as a ratio from one run.
#include "CVxByteArray.h"

#include <QByteArray>
#include <QList>
#include "VxBenchPair.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMiB = 1 << 20;

std::string randomLetters(int size, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string text(size_t(size), ' ');
    for (char& ch : text)
        ch = char(letter(random));
    return text;
}

// A MiB of letters whose only occurrence of the needle is at its very end.
template <typename Array> void searchToTheEnd(benchmark::State& state, int needleSize)
{
    std::string text = randomLetters(kMiB, 1);
    const std::string needle = std::string(size_t(needleSize - 1), '#') + "!";
    text.replace(text.size() - needle.size(), needle.size(), needle);
    const Array haystack(text.data(), int(text.size()));
    const Array pattern(needle.data(), int(needle.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(haystack.indexOf(pattern));
    state.SetBytesProcessed(state.iterations() * kMiB);
}

template <typename Array> void BM_ByteArray_Append(benchmark::State& state)
{
    for (auto _ : state) {
        Array array;
        for (int i = 0; i < 1000000; ++i)
            array.append(char('a' + (i & 15)));
        benchmark::DoNotOptimize(array.constData());
    }
}

template <typename Array> void BM_ByteArray_Copy(benchmark::State& state)
{
    const Array source(kMiB, 'x');
    for (auto _ : state) {
        Array copy = source;
        benchmark::DoNotOptimize(copy.constData());
    }
}

template <typename Array> void BM_ByteArray_IndexOfShort(benchmark::State& state)
{
    searchToTheEnd<Array>(state, 4);
}

template <typename Array> void BM_ByteArray_IndexOfLong(benchmark::State& state)
{
    searchToTheEnd<Array>(state, 40);
}

template <typename Array> void BM_ByteArray_Split(benchmark::State& state)
{
    std::string text = randomLetters(kMiB, 2);
    for (size_t i = 15; i < text.size(); i += 16)
        text[i] = ',';
    const Array array(text.data(), int(text.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(array.split(','));
    state.SetBytesProcessed(state.iterations() * kMiB);
}

template <typename Array> void BM_ByteArray_NumberInt(benchmark::State& state)
{
    int n = -123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Array::number(n));
        n += 7919;
    }
}

template <typename Array> void BM_ByteArray_NumberDouble(benchmark::State& state)
{
    double x = 3.14159265358979;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Array::number(x, 'g', 6));
        x += 1.25;
    }
}

// Four texts in turn, so that the branch predictor does not learn a single one.
template <typename Array, typename Parse>
void parseInTurn(benchmark::State& state, const char* const (&texts)[4], Parse parse)
{
    const Array arrays[] = { Array(texts[0]), Array(texts[1]), Array(texts[2]), Array(texts[3]) };
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(parse(arrays[i++ & 3]));
}

template <typename Array> void BM_ByteArray_ToInt(benchmark::State& state)
{
    const char* const texts[] = { "123456789", "-42", " 2147483647", "7" };
    parseInTurn<Array>(state, texts, [](const Array& text) {
        bool ok;
        return text.toInt(&ok);
    });
}

template <typename Array> void BM_ByteArray_ToDouble(benchmark::State& state)
{
    const char* const texts[] = { "3.14159265358979", "-0.5", "1e-7", "12345.678" };
    parseInTurn<Array>(state, texts, [](const Array& text) {
        bool ok;
        return text.toDouble(&ok);
    });
}

VX_BENCH_PAIR(BM_ByteArray_Append, CVxByteArray, QByteArray);
VX_BENCH_PAIR(BM_ByteArray_Copy, CVxByteArray, QByteArray);
VX_BENCH_PAIR(BM_ByteArray_IndexOfShort, CVxByteArray, QByteArray);
VX_BENCH_PAIR(BM_ByteArray_IndexOfLong, CVxByteArray, QByteArray);
VX_BENCH_PAIR(BM_ByteArray_Split, CVxByteArray, QByteArray);
VX_BENCH_PAIR(BM_ByteArray_NumberInt, CVxByteArray, QByteArray);
VX_BENCH_PAIR(BM_ByteArray_NumberDouble, CVxByteArray, QByteArray);
VX_BENCH_PAIR(BM_ByteArray_ToInt, CVxByteArray, QByteArray);
VX_BENCH_PAIR(BM_ByteArray_ToDouble, CVxByteArray, QByteArray);

} // namespace
