// CVxString's building, copying, replacing and splitting against QString's, the same template run
// over both through a small adapter, so that each pair (BM_String_<What>/Vx and /Qt) reads as a
// ratio from one run. The searches are in CVxStringSearchBench.cpp.
#include "CVxString.h"
#include "CVxStringList.h"

#include <QString>
#include <QStringList>
#include "VxBenchPair.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

constexpr int kAppends = 1000000;
// 1 MiB of text.
constexpr int kUnits = 1 << 19;

// Lower-case words of six letters, each followed by `separator`.
std::u16string words(char16_t separator)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::u16string text(std::size_t(kUnits), separator);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i % 7 != 6)
            text[i] = char16_t(letter(random));
    }
    return text;
}

struct VxText {
    using String = CVxString;
    static String make(const std::u16string& text)
    {
        return CVxString(reinterpret_cast<const CVxChar*>(text.data()), int(text.size()));
    }
    static void append(String& s, char16_t unit) { s.append(CVxChar(unit)); }
    static void replace(String& s, const String& before, const String& after) { s.replace(before, after); }
    static int split(const String& s, char16_t separator) { return int(s.split(CVxChar(separator)).size()); }
};

struct QtText {
    using String = QString;
    static String make(const std::u16string& text) { return QString::fromUtf16(text.data(), int(text.size())); }
    static void append(String& s, char16_t unit) { s.append(QChar(unit)); }
    static void replace(String& s, const String& before, const String& after) { s.replace(before, after); }
    static int split(const String& s, char16_t separator) { return s.split(QChar(separator)).size(); }
};

template <typename Text> void BM_String_AppendUnit(benchmark::State& state)
{
    for (auto _ : state) {
        typename Text::String s;
        for (int i = 0; i < kAppends; ++i)
            Text::append(s, char16_t('a' + (i & 15)));
        benchmark::DoNotOptimize(s.constData());
    }
    state.SetItemsProcessed(state.iterations() * kAppends);
}

template <typename Text> void BM_String_Copy(benchmark::State& state)
{
    const auto source = Text::make(words(u' '));
    for (auto _ : state) {
        const typename Text::String copy(source);
        benchmark::DoNotOptimize(copy.constData());
    }
}

// Each assignment takes one block and lets go of the other.
template <typename Text> void BM_String_Assign(benchmark::State& state)
{
    const auto first = Text::make(words(u' '));
    const auto second = Text::make(words(u','));
    typename Text::String target;
    for (auto _ : state) {
        target = first;
        benchmark::DoNotOptimize(target.constData());
        target = second;
        benchmark::DoNotOptimize(target.constData());
    }
}

// Every separator of 1 MiB of words (one unit in seven) replaced by a longer or shorter text, on a
// fresh copy each time (the detaching copy is part of both sides' cost).
template <typename Text>
void replaceAll(benchmark::State& state, const std::u16string& before, const std::u16string& after)
{
    const auto source = Text::make(words(u','));
    const auto needle = Text::make(before);
    const auto replacement = Text::make(after);
    for (auto _ : state) {
        typename Text::String s(source);
        Text::replace(s, needle, replacement);
        benchmark::DoNotOptimize(s.constData());
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}

template <typename Text> void BM_String_ReplaceAllLonger(benchmark::State& state)
{
    replaceAll<Text>(state, u",", u", ");
}

template <typename Text> void BM_String_ReplaceAllShorter(benchmark::State& state)
{
    replaceAll<Text>(state, u"a,", u"A");
}

template <typename Text> void BM_String_Split(benchmark::State& state)
{
    const auto source = Text::make(words(u','));
    for (auto _ : state)
        benchmark::DoNotOptimize(Text::split(source, u','));
    state.SetItemsProcessed(state.iterations() * kUnits);
}

VX_BENCH_PAIR(BM_String_AppendUnit, VxText, QtText);
VX_BENCH_PAIR(BM_String_Copy, VxText, QtText);
VX_BENCH_PAIR(BM_String_Assign, VxText, QtText);
VX_BENCH_PAIR(BM_String_ReplaceAllLonger, VxText, QtText);
VX_BENCH_PAIR(BM_String_ReplaceAllShorter, VxText, QtText);
VX_BENCH_PAIR(BM_String_Split, VxText, QtText);

} // namespace
