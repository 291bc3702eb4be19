// CVxString searches and comparisons against QString's, the same template run over both through a
// small adapter, so that each pair (BM_String_<Operation>/Vx and /Qt) reads as a ratio from one run.
#include "CVxString.h"

#include "VxBenchPair.h"
#include <QString>

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// 524288 UTF-16 units, which is 1 MiB. The texts of both makers below have this length, and it is
// the item count of each pass, so the reported rate is in units per second.
constexpr int kUnits = 1 << 19;

// Lower-case words with a needle only at the very end.
std::u16string wordsEndingWith(const std::u16string& needle)
{
    // The fixed seed gives the Vx and the Qt run the same text, without which their ratio would
    // mean little.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::u16string text(std::size_t(kUnits), u' ');
    // Indexes 6, 13, 20 and so on stay spaces, which leaves words of six letters.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = i % 7 == 6 ? u' ' : char16_t(letter(random));
    // The needle overwrites the tail instead of being appended, so the length stays kUnits. An
    // empty needle changes nothing; one longer than the text would wrap the position and make
    // replace throw.
    text.replace(text.size() - needle.size(), needle.size(), needle);
    return text;
}

// Words of accented Latin, Greek and Cyrillic letters with ASCII letters among them, one in four.
// With `upperAscii` the ASCII letters are in upper case, else in lower case; the same seed gives the
// same words either way.
std::u16string nonAsciiWords(bool upperAscii)
{
    // The first letter of each alphabet's run. Offsets go from 0 to 22, which keeps the Latin run
    // at 0xF6 or below, just short of the division sign at 0xF7.
    static const char16_t firstLetters[] = { 0xE0, 0x3B1, 0x430 };
    std::mt19937 random(5);
    std::u16string text(std::size_t(kUnits), u' ');
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i % 7 == 6)
            continue;
        // Both numbers are drawn whatever upperAscii says, so two calls stay in step through the
        // generator and differ only in the case of their ASCII letters.
        const unsigned pick = random();
        const char16_t offset = char16_t(random() % 23);
        // A pick of 8 gives an ASCII letter; a pick of 5 has remainder 2 by 3 and gives a Cyrillic
        // one. As 3 and 4 share no factor, the choice of alphabet stays even among the picks left
        // over.
        if (pick % 4 == 0)
            text[i] = char16_t((upperAscii ? u'A' : u'a') + offset);
        else
            text[i] = char16_t(firstLetters[pick % 3] + offset);
    }
    return text;
}

// The benchmarks below call only these static functions, so a signature changed here must change
// in QtText too. The two indexOf overloads are told apart by their second argument, a single unit
// or a text.
struct VxText {
    using String = CVxString;
    static String make(const std::u16string& text)
    {
        return CVxString(reinterpret_cast<const CVxChar*>(text.data()), int(text.size()));
    }
    static Vx::CaseSensitivity rule(bool ignoreCase) { return ignoreCase ? Vx::IgnoreCase : Vx::MatchCase; }
    static int indexOf(const String& s, char16_t ch, bool ignoreCase)
    {
        return s.indexOf(CVxChar(ch), 0, rule(ignoreCase));
    }
    static int count(const String& s, char16_t ch) { return s.count(CVxChar(ch)); }
    static int indexOf(const String& s, const String& needle, bool ignoreCase)
    {
        return s.indexOf(needle, 0, rule(ignoreCase));
    }
    static int compare(const String& a, const String& b, bool ignoreCase) { return a.compare(b, rule(ignoreCase)); }
    static int compareLatin1(const String& a, const std::string& b)
    {
        return a.compare(CVxLatin1String(b.data(), int(b.size())));
    }
};

struct QtText {
    using String = QString;
    static String make(const std::u16string& text) { return QString::fromUtf16(text.data(), int(text.size())); }
    static Qt::CaseSensitivity rule(bool ignoreCase) { return ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive; }
    static int indexOf(const String& s, char16_t ch, bool ignoreCase)
    {
        return s.indexOf(QChar(ch), 0, rule(ignoreCase));
    }
    static int count(const String& s, char16_t ch) { return s.count(QChar(ch)); }
    static int indexOf(const String& s, const String& needle, bool ignoreCase)
    {
        return s.indexOf(needle, 0, rule(ignoreCase));
    }
    static int compare(const String& a, const String& b, bool ignoreCase) { return a.compare(b, rule(ignoreCase)); }
    static int compareLatin1(const String& a, const std::string& b)
    {
        // QLatin1String only points at the bytes of b, so no converted copy is counted in the
        // comparison.
        return a.compare(QLatin1String(b.data(), int(b.size())));
    }
};

template <typename Text> void BM_String_IndexOfUnit(benchmark::State& state)
{
    // The words are all lower case, so the first capital Q is the last unit, index 524287, and the
    // search has to pass everything before it.
    const auto haystack = Text::make(wordsEndingWith(u"Q"));
    for (auto _ : state)
        benchmark::DoNotOptimize(Text::indexOf(haystack, u'Q', false));
    state.SetItemsProcessed(state.iterations() * kUnits);
}

template <typename Text> void BM_String_IndexOfUnitIgnoreCase(benchmark::State& state)
{
    // A letter would not do here: with case ignored, Q would match the first q among the words.
    // The hash sign has no case and occurs only at the end.
    const auto haystack = Text::make(wordsEndingWith(u"#"));
    for (auto _ : state)
        benchmark::DoNotOptimize(Text::indexOf(haystack, u'#', true));
    state.SetItemsProcessed(state.iterations() * kUnits);
}

template <typename Text> void BM_String_CountUnit(benchmark::State& state)
{
    // With the empty needle the text is words to its end. A count has no early way out, so any
    // common letter serves.
    const auto haystack = Text::make(wordsEndingWith(u""));
    for (auto _ : state)
        benchmark::DoNotOptimize(Text::count(haystack, u'e'));
    state.SetItemsProcessed(state.iterations() * kUnits);
}

// Three units: the rolling hash; twelve: Boyer-Moore.
template <typename Text> void indexOfText(benchmark::State& state, const std::u16string& needle, bool ignoreCase)
{
    // The match starts at kUnits minus the needle's length: 524285 for three units, 524276 for
    // twelve.
    const auto haystack = Text::make(wordsEndingWith(needle));
    const auto pattern = Text::make(needle);
    for (auto _ : state)
        benchmark::DoNotOptimize(Text::indexOf(haystack, pattern, ignoreCase));
    state.SetItemsProcessed(state.iterations() * kUnits);
}

template <typename Text> void BM_String_IndexOfShortText(benchmark::State& state)
{
    indexOfText<Text>(state, u"#!?", false);
}

template <typename Text> void BM_String_IndexOfLongText(benchmark::State& state)
{
    // Its letters and its space also occur in the words, so partial matches are possible, but the
    // full stop occurs only at the end.
    indexOfText<Text>(state, u"needle here.", false);
}

template <typename Text> void BM_String_IndexOfLongTextIgnoreCase(benchmark::State& state)
{
    // The haystack ends with the same capitals, so the final match needs no folding; the
    // lower-case words before it can match parts of the needle only when case is ignored.
    indexOfText<Text>(state, u"NEEDLE HERE.", true);
}

template <typename Text> void compareEqual(benchmark::State& state, bool ignoreCase)
{
    const std::u16string text = wordsEndingWith(u"");
    const auto a = Text::make(text);
    // Made from the text again and not copied from a, because copies of a QString share their data
    // and a comparison could then end without reading it.
    const auto b = Text::make(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(Text::compare(a, b, ignoreCase));
    state.SetItemsProcessed(state.iterations() * kUnits);
}

template <typename Text> void BM_String_Compare(benchmark::State& state)
{
    compareEqual<Text>(state, false);
}

template <typename Text> void BM_String_CompareIgnoreCase(benchmark::State& state)
{
    compareEqual<Text>(state, true);
}

// Equal but for the case of their ASCII letters. Our rule folds ASCII letters only, by design, and
// Qt's every letter; these texts are equal under both, so each side reads them to the end.
template <typename Text> void BM_String_CompareIgnoreCaseNonAscii(benchmark::State& state)
{
    const auto a = Text::make(nonAsciiWords(false));
    const auto b = Text::make(nonAsciiWords(true));
    for (auto _ : state)
        benchmark::DoNotOptimize(Text::compare(a, b, true));
    state.SetItemsProcessed(state.iterations() * kUnits);
}

template <typename Text> void BM_String_CompareLatin1(benchmark::State& state)
{
    const std::u16string text = wordsEndingWith(u"");
    const auto a = Text::make(text);
    // Each unit here is a lower-case ASCII letter or a space, so narrowing it to a char loses
    // nothing. The words of nonAsciiWords would not survive this.
    const std::string bytes(text.begin(), text.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(Text::compareLatin1(a, bytes));
    state.SetItemsProcessed(state.iterations() * kUnits);
}

VX_BENCH_PAIR(BM_String_IndexOfUnit, VxText, QtText);
VX_BENCH_PAIR(BM_String_IndexOfUnitIgnoreCase, VxText, QtText);
VX_BENCH_PAIR(BM_String_CountUnit, VxText, QtText);
VX_BENCH_PAIR(BM_String_IndexOfShortText, VxText, QtText);
VX_BENCH_PAIR(BM_String_IndexOfLongText, VxText, QtText);
VX_BENCH_PAIR(BM_String_IndexOfLongTextIgnoreCase, VxText, QtText);
VX_BENCH_PAIR(BM_String_Compare, VxText, QtText);
VX_BENCH_PAIR(BM_String_CompareIgnoreCase, VxText, QtText);
VX_BENCH_PAIR(BM_String_CompareIgnoreCaseNonAscii, VxText, QtText);
VX_BENCH_PAIR(BM_String_CompareLatin1, VxText, QtText);

} // namespace
