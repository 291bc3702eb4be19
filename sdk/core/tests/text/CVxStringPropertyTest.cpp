// Random sequences of edits, slices and searches, run on a CVxString and on the plain model of
// VxStringModel.h and compared after every step. Sequences start from every kind of block (null,
// static empty, private, reserved, raw), keep copies that later edits must leave alone, and pass the
// string itself, its own units and slices of it as arguments. Every sequence has a seed of its own,
// printed when it fails; TARNELO_STRING_SEED=<seed> runs that sequence alone.

#include "CVxString.h"
#include "CVxStringList.h"
#include "CVxStringRef.h"

#include "VxStringModel.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <list>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

namespace model = VxStringModel;
using model::Text;
using model::Units;

constexpr unsigned kFirstSeed = 20240917u;
constexpr int kSequences = 2000;
constexpr int kStepsPerSequence = 30;
// A string that grows past this is cut back, so that a sequence stays quick under the sanitizers.
constexpr int kMaxUnits = 6000;
// The string itself is passed as an argument that may be copied many times over only while short.
constexpr int kMaxSelfArgument = 64;

// Units on the edges of the fast paths, in groups: letters of both cases; their neighbours and units
// whose low byte is a letter's (the skip table's index); the white-space set; the units just outside
// it; the top of Latin-1; both halves of surrogate pairs with a letter between; zero and the last
// unit; the units that HTML escapes, and the apostrophe, which it keeps.
using namespace std::string_view_literals;
const std::u16string_view kUnitGroups[] = {
    u"ABMZabmz"sv,
    u"@[`{\x0141\x0161\x017a"sv,
    u" \t\n\r\v\f\x0085\x00a0\x1680\x180e\x2000\x2006\x2009\x2028\x3000"sv,
    u"\b\x000e\x001f\x0084\x2001\x2005\x2007\x202f"sv,
    u"\x00c0\x00c4\x00d7\x00df\x00e0\x00e4\x00ff"sv,
    u"a\xd800\xdbff\xdc00\xdfff\xd83d\xde00"sv,
    u"\0\xffff"sv,
    u"<>&\"'a"sv,
};

// Lengths of the pieces used as needles: around the 5-unit limit of the hash search, the 8-unit
// vectors and 16-unit blocks of the unit scans, and the 32 units that a window hash holds.
const int kPieceLengths[] = { 1, 2, 3, 5, 6, 7, 8, 9, 16, 17, 33 };

class Random {
public:
    explicit Random(unsigned seed)
        : m_engine(seed)
    {
    }

    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    bool percent(int p) { return number(0, 99) < p; }
    Vx::CaseSensitivity caseRule() { return percent(50) ? Vx::IgnoreCase : Vx::MatchCase; }
    template <typename T, std::size_t N> const T& pick(const T (&items)[N]) { return items[number(0, int(N) - 1)]; }

private:
    std::mt19937 m_engine;
};

// A string argument and its model. `itself` stands for the edited string, passed as it is.
struct Argument {
    CVxString string;
    Text model;
    bool itself = false;
};

// Latin-1 text and the view over it, null or not.
struct Latin1Argument {
    std::string bytes;
    bool null = false;

    CVxLatin1String view() const { return null ? CVxLatin1String() : CVxLatin1String(bytes.data(), int(bytes.size())); }
    Units widened() const { return model::widened(bytes); }
};

// Units given by pointer: a string's, or a range of the edited string's own units, as a caller
// holding its unicode() pointer passes them.
struct Operand {
    CVxString holder;
    int ownPosition; // -1: the holder's units
    Units units;

    const CVxChar* in(const CVxString& s) const
    {
        return ownPosition < 0 ? holder.unicode() : s.unicode() + ownPosition;
    }
    int size() const { return int(units.size()); }
};

struct OwnRange {
    int pos;
    int n;
};

// Caller-owned units behind a raw-data string, with the text they must keep.
struct RawUnits {
    Units units;
    Units expected;
};

// A copy taken along the way, with the text it must keep.
struct Copy {
    CVxString string;
    Text expected;
};

// `what` names the string in a failure (no SCOPED_TRACE: this runs a few hundred thousand times).
void expectState(CVxString& string, const Text& expected, const char* what)
{
    const std::u16string_view units(reinterpret_cast<const char16_t*>(string.unicode()), std::size_t(string.size()));
    EXPECT_EQ(units, std::u16string_view(expected.units)) << what;
    EXPECT_EQ(string.isNull(), expected.null) << what;
    // A raw string's units belong to the caller and need no terminator.
    EXPECT_TRUE(string.data_ptr()->isRaw() || string.unicode()[string.size()].unicode() == 0) << what << ": terminator";
}

// One random sequence: the string under test, its model, and what must stay unchanged beside them.
class Sequence {
public:
    explicit Sequence(unsigned seed);

    void expectConsistent();
    // Cuts a string that has grown too long back to half the limit.
    void keepBounded();

    char16_t unit() { return m_alphabet[std::size_t(random.number(0, int(m_alphabet.size()) - 1))]; }
    // A unit of the string (its case flipped at times) or of the alphabet.
    char16_t needleUnit();
    Units text(int size);
    int position();
    int length();
    OwnRange ownRange(int maxUnits);
    Units unitsIn(const Text& text, const model::MidRange& range) const;

    Argument argument();
    Argument needle();
    Argument noText();
    Argument itself() const { return { CVxString(), m, true }; }
    Argument differingCopy();
    Latin1Argument latin1Argument();
    Operand operand(const Argument& a);
    const CVxString& pass(const Argument& a) const { return a.itself ? s : a.string; }
    // A copy of the string with a private block (with room to spare at times); null stays null.
    CVxString privateCopy();
    void makeRaw(const Units& units);

    Random random;
    std::list<RawUnits> rawUnits; // before the strings, which may point into it
    CVxString s;
    Text m;
    std::vector<Copy> copies;

private:
    int initialLength();
    Units piece();
    Units piece(int length);
    // Longer than the 255 units of the skip table and the 256 of a needle buffer.
    Units longPiece() { return piece(random.number(250, 300)); }
    Units flippedCase(Units units);
    static Argument argumentOf(const Units& units) { return { stringOf(units), Text::of(units) }; }

    Units m_alphabet;
};

Sequence::Sequence(unsigned seed)
    : random(seed)
{
    // A few units of one group repeat, so that matches, full batches and near misses are common; a
    // whole group with a stranger, or every group, mixes the edge cases.
    const std::u16string_view group = random.pick(kUnitGroups);
    switch (random.number(0, 9)) {
    case 0:
    case 1:
    case 2:
    case 3:
        for (int i = random.number(1, 4); i > 0; --i)
            m_alphabet += group[std::size_t(random.number(0, int(group.size()) - 1))];
        break;
    case 4:
    case 5:
    case 6:
        m_alphabet = Units(group) + random.pick(kUnitGroups)[0];
        break;
    default:
        for (const std::u16string_view all : kUnitGroups)
            m_alphabet += all;
        break;
    }

    const Units units = text(initialLength());
    switch (random.number(0, 5)) {
    case 0:
        return;
    case 1:
        s = CVxString(0, CVxChar(' '));
        m = Text::of(u"");
        return;
    case 2:
        makeRaw(units);
        return;
    case 3:
        s = stringOf(units);
        s.reserve(int(units.size()) + random.number(0, 40));
        break;
    default:
        s = stringOf(units);
        break;
    }
    m = Text::of(units);
}

void Sequence::expectConsistent()
{
    expectState(s, m, "the string");
    for (Copy& copy : copies)
        expectState(copy.string, copy.expected, "a copy taken earlier");
    for (const RawUnits& raw : rawUnits)
        EXPECT_EQ(raw.units, raw.expected) << "the caller's units behind a raw-data string";
}

void Sequence::keepBounded()
{
    if (m.size() <= kMaxUnits)
        return;
    s.truncate(kMaxUnits / 2);
    model::truncate(m, kMaxUnits / 2);
}

int Sequence::initialLength()
{
    switch (random.number(0, 9)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        return random.number(0, 8);
    case 5:
    case 6:
    case 7:
        return random.number(9, 40);
    case 8:
        // Across the 500-unit limit of the hash search.
        return random.number(480, 540);
    default:
        // Enough matches to fill more than one batch of replacements.
        return random.number(1000, 1600);
    }
}

Units Sequence::text(int size)
{
    Units units;
    for (int i = 0; i < size; ++i)
        units += unit();
    return units;
}

char16_t Sequence::needleUnit()
{
    if (m.units.empty() || random.percent(30))
        return unit();
    return flippedCase(Units(1, m.units[std::size_t(random.number(0, m.size() - 1))]))[0];
}

// A position for searches and edits: inside, at either end, just past the end, or before the start.
int Sequence::position()
{
    const int size = m.size();
    switch (random.number(0, 7)) {
    case 0:
        return random.number(-size - 3, -1);
    case 1:
        return -1;
    case 2:
        return 0;
    case 3:
        return size;
    case 4:
        return size + random.number(1, 3);
    default:
        return random.number(0, size);
    }
}

// A count of units: negative, none, within the string or past its end.
int Sequence::length()
{
    const int size = m.size();
    switch (random.number(0, 5)) {
    case 0:
        return random.number(-3, -1);
    case 1:
        return 0;
    case 2:
        return size + random.number(0, 3);
    default:
        return random.number(1, std::max(size, 1));
    }
}

// Often one or two units, which a long string of a narrow alphabet holds often enough to fill more
// than one batch of replacements.
OwnRange Sequence::ownRange(int maxUnits)
{
    const int pos = random.number(0, m.size());
    const int most = std::min(m.size() - pos, random.percent(40) ? 2 : maxUnits);
    return { pos, random.number(std::min(most, 1), most) };
}

Units Sequence::unitsIn(const Text& text, const model::MidRange& range) const
{
    if (range.kind == model::MidKind::Null)
        return Units();
    return text.units.substr(std::size_t(range.pos), std::size_t(range.len));
}

Units Sequence::flippedCase(Units units)
{
    if (random.percent(50))
        return units;
    for (char16_t& unit : units) {
        if (model::foldUnit(unit) >= u'a' && model::foldUnit(unit) <= u'z' && random.percent(50))
            unit ^= 0x20;
    }
    return units;
}

Units Sequence::piece()
{
    return piece(random.pick(kPieceLengths));
}

Units Sequence::piece(int length)
{
    if (m.units.empty())
        return text(random.number(1, 8));
    const int n = std::min(length, m.size());
    return flippedCase(m.units.substr(std::size_t(random.number(0, m.size() - n)), std::size_t(n)));
}

// Null, the static empty block, or an empty block of its own.
Argument Sequence::noText()
{
    switch (random.number(0, 2)) {
    case 0:
        return {};
    case 1:
        return argumentOf(u"");
    default:
        return { CVxString(0, Vx::NoInit), Text::of(u"") };
    }
}

Argument Sequence::argument()
{
    switch (random.number(0, 9)) {
    case 0:
    case 1:
    case 2:
        return noText();
    case 3:
        // The string itself, or a copy that shares its block.
        if (m.size() <= kMaxSelfArgument)
            return random.percent(50) ? itself() : Argument { s, m };
        return argumentOf(text(random.number(1, 8)));
    case 4:
    case 5:
        return argumentOf(piece());
    default:
        return argumentOf(text(random.percent(80) ? random.number(1, 8) : random.number(9, 40)));
    }
}

Argument Sequence::needle()
{
    switch (random.number(0, 9)) {
    case 0:
    case 1:
        return noText();
    case 2:
        return itself();
    case 3:
    case 4:
        return argumentOf(piece());
    case 5:
        return argumentOf(random.percent(80) ? piece() : longPiece());
    case 6: {
        const int n = random.number(0, m.size());
        const std::size_t start = random.percent(50) ? 0 : std::size_t(m.size() - n);
        return argumentOf(flippedCase(m.units.substr(start, std::size_t(n))));
    }
    default:
        return argumentOf(text(random.percent(80) ? random.number(1, 8) : random.number(6, 40)));
    }
}

Latin1Argument Sequence::latin1Argument()
{
    if (random.percent(10))
        return { "", true };
    // Units above Latin-1 keep their low byte, which makes near misses.
    std::string bytes;
    const Units units = random.percent(50) ? piece() : random.percent(90) ? text(random.number(0, 8)) : longPiece();
    for (char16_t unit : units)
        bytes += char(unit & 0xff);
    return { bytes, false };
}

Operand Sequence::operand(const Argument& a)
{
    if (a.itself)
        return { CVxString(), 0, m.units };
    if (random.percent(60))
        return { a.string, -1, a.model.units };
    const OwnRange range = ownRange(12);
    return { CVxString(), range.pos, m.units.substr(std::size_t(range.pos), std::size_t(range.n)) };
}

CVxString Sequence::privateCopy()
{
    if (m.null)
        return CVxString();
    CVxString copy(s.size(), Vx::NoInit);
    std::copy_n(s.unicode(), s.size(), copy.data());
    if (random.percent(50))
        copy.reserve(s.size() + random.number(1, 20));
    return copy;
}

void Sequence::makeRaw(const Units& units)
{
    rawUnits.push_back({ units, units });
    const Units& owned = rawUnits.back().units;
    if (random.percent(50))
        s.setRawData(unitsOf(owned.c_str()), int(owned.size()));
    else
        s = CVxString::fromRawData(unitsOf(owned.c_str()), int(owned.size()));
    m = Text::of(units);
}

// Appending

void appendString(Sequence& q)
{
    const Argument a = q.argument();
    const bool wasNull = q.s.isNull();
    q.s.append(q.pass(a));
    model::append(q.m, a.model);
    EXPECT_TRUE(!wasNull || q.s.isSharedWith(q.pass(a))) << "a null string takes the appended block";
}

void appendUnit(Sequence& q)
{
    const char16_t ch = q.unit();
    q.s.append(CVxChar(ch));
    model::appendUnits(q.m, Units(1, ch));
}

void appendItself(Sequence& q)
{
    q.s.append(q.s);
    model::append(q.m, Text(q.m));
}

void appendOwnUnits(Sequence& q)
{
    const OwnRange range = q.ownRange(q.m.size());
    const Units units = q.m.units.substr(std::size_t(range.pos), std::size_t(range.n));
    q.s.append(q.s.unicode() + range.pos, range.n);
    if (range.n > 0)
        model::appendUnits(q.m, units);
}

// A slice of another string, or of the string itself.
void appendSlice(Sequence& q)
{
    const Argument a = q.argument();
    const int pos = q.position();
    const int n = q.length();
    const model::MidRange range = model::midRange(a.model.size(), pos, n);
    const Units units = q.unitsIn(a.model, range);
    q.s.append(q.pass(a).midRef(pos, n));
    // A slice of another string that is not null makes the string non-null, even when empty.
    if (a.itself ? !units.empty() : !a.model.null && range.kind != model::MidKind::Null)
        model::appendUnits(q.m, units);
}

void appendLatin1(Sequence& q)
{
    const Latin1Argument a = q.latin1Argument();
    q.s.append(a.view());
    if (!a.null)
        model::appendUnits(q.m, a.widened());
}

// Prepending and inserting

void prependString(Sequence& q)
{
    const Argument a = q.argument();
    q.s.prepend(q.pass(a));
    model::insert(q.m, 0, a.model.units);
}

void prependUnit(Sequence& q)
{
    const char16_t ch = q.unit();
    q.s.prepend(CVxChar(ch));
    model::insertUnit(q.m, 0, ch);
}

void insertString(Sequence& q)
{
    const int i = q.position();
    const Argument a = q.argument();
    q.s.insert(i, q.pass(a));
    model::insert(q.m, i, a.model.units);
}

void insertUnit(Sequence& q)
{
    const int i = q.position();
    const char16_t ch = q.unit();
    q.s.insert(i, CVxChar(ch));
    model::insertUnit(q.m, i, ch);
}

void insertOwnUnits(Sequence& q)
{
    const int i = q.position();
    const OwnRange range = q.ownRange(q.m.size());
    const Units units = q.m.units.substr(std::size_t(range.pos), std::size_t(range.n));
    q.s.insert(i, q.s.unicode() + range.pos, range.n);
    model::insert(q.m, i, units);
}

void insertOwnSlice(Sequence& q)
{
    const int i = q.position();
    const int pos = q.position();
    const int n = q.length();
    const Units units = q.unitsIn(q.m, model::midRange(q.m.size(), pos, n));
    q.s.insert(i, q.s.midRef(pos, n));
    model::insert(q.m, i, units);
}

// A zero first byte makes the Latin-1 text insert nothing.
void insertLatin1(Sequence& q)
{
    const int i = q.position();
    const Latin1Argument a = q.latin1Argument();
    q.s.insert(i, a.view());
    if (!a.null && !a.bytes.empty() && a.bytes[0] != 0)
        model::insert(q.m, i, a.widened());
}

// Removing

void removeRange(Sequence& q)
{
    const int pos = q.position();
    const int n = q.length();
    q.s.remove(pos, n);
    model::remove(q.m, pos, n);
}

void removeUnit(Sequence& q)
{
    const char16_t ch = q.needleUnit();
    const Vx::CaseSensitivity cs = q.random.caseRule();
    q.s.remove(CVxChar(ch), cs);
    model::removeUnit(q.m, ch, cs);
}

void removeText(Sequence& q)
{
    const Argument a = q.needle();
    const Vx::CaseSensitivity cs = q.random.caseRule();
    q.s.remove(q.pass(a), cs);
    model::removeText(q.m, a.model.units, cs);
}

// Replacing

void replaceRange(Sequence& q)
{
    const int pos = q.position();
    const int n = q.random.number(0, q.m.size() + 2);
    switch (q.random.number(0, 2)) {
    case 0: {
        const Argument a = q.argument();
        q.s.replace(pos, n, q.pass(a));
        model::replace(q.m, pos, n, a.model.units);
        return;
    }
    case 1: {
        const char16_t ch = q.unit();
        q.s.replace(pos, n, CVxChar(ch));
        model::replace(q.m, pos, n, Units(1, ch));
        return;
    }
    default: {
        const Operand after = q.operand(q.argument());
        q.s.replace(pos, n, after.in(q.s), after.size());
        model::replace(q.m, pos, n, after.units);
        return;
    }
    }
}

void replaceText(Sequence& q)
{
    const Vx::CaseSensitivity cs = q.random.caseRule();
    const Argument before = q.needle();
    const Argument after = q.argument();
    q.s.replace(q.pass(before), q.pass(after), cs);
    model::replaceText(q.m, before.model.units, after.model.units, cs);
}

void replaceTextGivenAsUnits(Sequence& q)
{
    const Vx::CaseSensitivity cs = q.random.caseRule();
    const Operand before = q.operand(q.needle());
    const Operand after = q.operand(q.argument());
    q.s.replace(before.in(q.s), before.size(), after.in(q.s), after.size(), cs);
    model::replaceText(q.m, before.units, after.units, cs);
}

void replaceLatin1(Sequence& q)
{
    const Vx::CaseSensitivity cs = q.random.caseRule();
    const Latin1Argument latin1 = q.latin1Argument();
    switch (q.random.number(0, 3)) {
    case 0: {
        const Argument before = q.needle();
        q.s.replace(q.pass(before), latin1.view(), cs);
        model::replaceText(q.m, before.model.units, latin1.widened(), cs);
        return;
    }
    case 1: {
        const Argument after = q.argument();
        q.s.replace(latin1.view(), q.pass(after), cs);
        model::replaceText(q.m, latin1.widened(), after.model.units, cs);
        return;
    }
    case 2: {
        const Latin1Argument after = q.latin1Argument();
        q.s.replace(latin1.view(), after.view(), cs);
        model::replaceText(q.m, latin1.widened(), after.widened(), cs);
        return;
    }
    default: {
        const char16_t ch = q.needleUnit();
        q.s.replace(CVxChar(ch), latin1.view(), cs);
        model::replaceText(q.m, Units(1, ch), latin1.widened(), cs);
        return;
    }
    }
}

void replaceUnitByText(Sequence& q)
{
    const char16_t ch = q.needleUnit();
    const Vx::CaseSensitivity cs = q.random.caseRule();
    const Argument after = q.argument();
    q.s.replace(CVxChar(ch), q.pass(after), cs);
    model::replaceUnit(q.m, ch, after.model.units, cs);
}

// Cut first to a length that may hold more than one batch of matches (1024) while the result stays
// small: every batch must write the text the string had at the call.
void replaceUnitByItself(Sequence& q)
{
    constexpr int kLength = 1030;
    q.s.truncate(kLength);
    model::truncate(q.m, kLength);
    const char16_t ch = q.needleUnit();
    const Vx::CaseSensitivity cs = q.random.caseRule();
    q.s.replace(CVxChar(ch), q.s, cs);
    model::replaceUnit(q.m, ch, Units(q.m.units), cs);
}

void replaceUnitByUnit(Sequence& q)
{
    const char16_t before = q.needleUnit();
    const char16_t after = q.unit();
    const Vx::CaseSensitivity cs = q.random.caseRule();
    q.s.replace(CVxChar(before), CVxChar(after), cs);
    model::replaceUnit(q.m, before, Units(1, after), cs);
}

// Size and capacity

void truncate(Sequence& q)
{
    const int pos = q.position();
    q.s.truncate(pos);
    model::truncate(q.m, pos);
}

void chop(Sequence& q)
{
    const int n = q.length();
    q.s.chop(n);
    model::chop(q.m, n);
}

// Growing without a fill leaves the new units unset, so the plain resize only shrinks.
void shrink(Sequence& q)
{
    const int n = q.random.number(-2, q.m.size());
    q.s.resize(n);
    model::resize(q.m, n, 0);
}

void resizeWithFill(Sequence& q)
{
    const int n = q.random.number(-2, q.m.size() + 40);
    const char16_t ch = q.unit();
    q.s.resize(n, CVxChar(ch));
    model::resize(q.m, n, ch);
}

void fill(Sequence& q)
{
    const int n = q.random.number(-3, q.m.size() + 20);
    const char16_t ch = q.unit();
    q.s.fill(CVxChar(ch), n);
    model::fill(q.m, ch, n);
}

// Both leave a block of the string's own, so a null string becomes empty.
void reserveOrSqueeze(Sequence& q)
{
    if (q.random.percent(50))
        q.s.reserve(q.random.number(-1, q.m.size() + 100));
    else
        q.s.squeeze();
    q.m.null = false;
}

// Copies, raw data and assignment

void keepCopy(Sequence& q)
{
    Copy copy { q.s, q.m };
    if (q.copies.size() < 4)
        q.copies.push_back(copy);
    else
        q.copies[std::size_t(q.random.number(0, 3))] = copy;
}

void becomeRaw(Sequence& q)
{
    q.makeRaw(q.m.units);
}

void assign(Sequence& q)
{
    switch (q.random.number(0, 2)) {
    case 0: {
        const Argument a = q.argument();
        q.s = q.pass(a);
        q.m = a.model;
        EXPECT_TRUE(q.s.isSharedWith(q.pass(a)));
        return;
    }
    case 1: {
        const char16_t ch = q.unit();
        q.s = CVxChar(ch);
        q.m = Text::of(Units(1, ch));
        return;
    }
    default:
        q.s.clear();
        q.m = Text();
        return;
    }
}

// Slicing, white space and case: read-only on the string

void expectSlice(CVxString& result, const model::Slice& expected, const CVxString& source, const char* what)
{
    expectState(result, expected.text, what);
    EXPECT_TRUE(!expected.whole || result.isSharedWith(source))
        << what << ": equal to the source, so sharing its block";
}

void expectSliceRef(const CVxStringRef& ref, const CVxString* string, int position, int size, const char* what)
{
    EXPECT_EQ(ref.string(), string) << what;
    EXPECT_EQ(ref.position(), position) << what;
    EXPECT_EQ(ref.size(), size) << what;
}

void slices(Sequence& q)
{
    const int pos = q.position();
    const int n = q.length();
    CVxString mid = q.s.mid(pos, n);
    expectSlice(mid, model::mid(q.m, pos, n), q.s, "mid");
    CVxString left = q.s.left(n);
    expectSlice(left, model::left(q.m, n), q.s, "left");
    CVxString right = q.s.right(n);
    expectSlice(right, model::right(q.m, n), q.s, "right");

    const model::MidRange range = model::midRange(q.m.size(), pos, n);
    const bool nullSlice = range.kind == model::MidKind::Null;
    // An empty slice starts at 0, wherever it was asked for.
    const int start = range.kind == model::MidKind::Empty ? 0 : range.pos;
    expectSliceRef(q.s.midRef(pos, n), nullSlice ? nullptr : &q.s, start, range.len, "midRef");
    const int kept = n < 0 ? q.m.size() : std::min(n, q.m.size());
    expectSliceRef(q.s.leftRef(n), &q.s, 0, kept, "leftRef");
    expectSliceRef(q.s.rightRef(n), &q.s, q.m.size() - kept, kept, "rightRef");
}

// A result derived from the string, with its const & form and its && form.
struct Derivation {
    const char* name;
    model::Slice (*expected)(const Text&);
    CVxString (*fromConst)(const CVxString&);
    CVxString (*fromTemporary)(CVxString&&);
};

const Derivation kDerivations[] = {
    { "trimmed", model::trimmed, [](const CVxString& s) { return s.trimmed(); },
        [](CVxString&& s) { return std::move(s).trimmed(); } },
    { "simplified", model::simplified, [](const CVxString& s) { return s.simplified(); },
        [](CVxString&& s) { return std::move(s).simplified(); } },
    { "toLower", model::toLower, [](const CVxString& s) { return s.toLower(); },
        [](CVxString&& s) { return std::move(s).toLower(); } },
    { "toUpper", model::toUpper, [](const CVxString& s) { return s.toUpper(); },
        [](CVxString&& s) { return std::move(s).toUpper(); } },
};

// The const & form, and the && form on a copy that shares the block and on one with a block of its
// own, which it may reuse.
void whiteSpaceAndCase(Sequence& q)
{
    const Derivation& derivation = q.random.pick(kDerivations);
    const model::Slice expected = derivation.expected(q.m);
    CVxString fromConst = derivation.fromConst(q.s);
    expectSlice(fromConst, expected, q.s, derivation.name);
    CVxString shared = q.s;
    CVxString fromShared = derivation.fromTemporary(std::move(shared));
    expectSlice(fromShared, expected, q.s, "&& form of a shared copy");
    CVxString fromOwn = derivation.fromTemporary(q.privateCopy());
    expectState(fromOwn, expected.text, "&& form of a private copy");
}

void builders(Sequence& q)
{
    const int times = q.random.number(-1, 4);
    CVxString repeated = q.s.repeated(times);
    expectSlice(repeated, model::repeated(q.m, times), q.s, "repeated");
    const int width = q.random.number(-2, q.m.size() + 20);
    const char16_t fill = q.unit();
    const bool truncate = q.random.percent(50);
    CVxString left = q.s.leftJustified(width, CVxChar(fill), truncate);
    expectSlice(left, model::justified(q.m, width, fill, truncate, false), q.s, "leftJustified");
    CVxString right = q.s.rightJustified(width, CVxChar(fill), truncate);
    expectSlice(right, model::justified(q.m, width, fill, truncate, true), q.s, "rightJustified");
    CVxString escaped = q.s.toHtmlEscaped();
    expectState(escaped, model::toHtmlEscaped(q.m), "toHtmlEscaped");
}

// Terminated units; a raw string first gets a block of its own, with the same text.
void utf16(Sequence& q)
{
    const unsigned short* units = q.s.utf16();
    EXPECT_EQ(units[q.s.size()], 0) << "terminator";
    EXPECT_FALSE(q.s.data_ptr()->isRaw());
}

template <typename Parts> void expectParts(const Parts& parts, const std::vector<model::Slice>& expected, Sequence& q)
{
    ASSERT_EQ(parts.size(), expected.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if constexpr (std::is_same_v<Parts, CVxStringList>) {
            CVxString part = parts[i];
            expectSlice(part, expected[i], q.s, "a part");
        } else {
            EXPECT_EQ(Units(reinterpret_cast<const char16_t*>(parts[i].unicode()), std::size_t(parts[i].size())),
                expected[i].text.units)
                << "slice " << i;
            EXPECT_EQ(parts[i].isNull(), expected[i].text.null) << "slice " << i;
        }
    }
}

void split(Sequence& q)
{
    const Vx::CaseSensitivity cs = q.random.caseRule();
    const bool keepEmpty = q.random.percent(50);
    const CVxString::SplitBehavior behavior = keepEmpty ? CVxString::KeepEmpty : CVxString::DropEmpty;
    if (q.random.percent(30)) {
        const char16_t sep = q.needleUnit();
        const std::vector<model::Slice> expected = model::split(q.m, Units(1, sep), keepEmpty, cs);
        expectParts(q.s.split(CVxChar(sep), behavior, cs), expected, q);
        expectParts(q.s.splitRef(CVxChar(sep), behavior, cs), expected, q);
        return;
    }
    const Argument sep = q.needle();
    const std::vector<model::Slice> expected = model::split(q.m, sep.model.units, keepEmpty, cs);
    expectParts(q.s.split(q.pass(sep), behavior, cs), expected, q);
    expectParts(q.s.splitRef(q.pass(sep), behavior, cs), expected, q);
}

// Searching and comparing

// The needle as a string and as a slice: of the needle string, or of the searched string itself.
template <typename Needle>
void expectTextSearches(Sequence& q, const Needle& needle, const Text& expected, int from, Vx::CaseSensitivity cs)
{
    const Units& text = q.m.units;
    EXPECT_EQ(q.s.indexOf(needle, from, cs), model::indexOf(text, expected.units, from, cs)) << "indexOf";
    EXPECT_EQ(q.s.lastIndexOf(needle, from, cs), model::lastIndexOf(text, expected.units, from, cs)) << "lastIndexOf";
    EXPECT_EQ(q.s.count(needle, cs), model::count(text, expected.units, cs)) << "count";
    EXPECT_EQ(q.s.contains(needle, cs), model::indexOf(text, expected.units, 0, cs) != -1) << "contains";
    EXPECT_EQ(q.s.startsWith(needle, cs), model::hasAtEdge(q.m, expected, false, cs)) << "startsWith";
    EXPECT_EQ(q.s.endsWith(needle, cs), model::hasAtEdge(q.m, expected, true, cs)) << "endsWith";
}

void searchText(Sequence& q)
{
    const Argument a = q.needle();
    const int from = q.position();
    const Vx::CaseSensitivity cs = q.random.caseRule();
    const CVxString& needle = q.pass(a);
    {
        SCOPED_TRACE("string needle");
        expectTextSearches(q, needle, a.model, from, cs);
    }
    if (q.random.percent(50)) {
        SCOPED_TRACE("slice of the needle");
        expectTextSearches(q, CVxStringRef(&needle, 0, needle.size()), a.model, from, cs);
        return;
    }
    const int pos = q.position();
    const int n = q.length();
    const model::MidRange range = model::midRange(q.m.size(), pos, n);
    const Text slice { q.unitsIn(q.m, range), q.m.null || range.kind == model::MidKind::Null };
    SCOPED_TRACE("slice of the string itself");
    expectTextSearches(q, q.s.midRef(pos, n), slice, from, cs);
}

void searchUnit(Sequence& q)
{
    const char16_t ch = q.needleUnit();
    const int from = q.position();
    const Vx::CaseSensitivity cs = q.random.caseRule();
    const Units& text = q.m.units;
    EXPECT_EQ(q.s.indexOf(CVxChar(ch), from, cs), model::indexOfUnit(text, ch, from, cs)) << "indexOf";
    EXPECT_EQ(q.s.lastIndexOf(CVxChar(ch), from, cs), model::lastIndexOfUnit(text, ch, from, cs)) << "lastIndexOf";
    EXPECT_EQ(q.s.count(CVxChar(ch), cs), model::count(text, Units(1, ch), cs)) << "count";
    EXPECT_EQ(q.s.contains(CVxChar(ch), cs), model::indexOfUnit(text, ch, 0, cs) != -1) << "contains";
    EXPECT_EQ(q.s.startsWith(CVxChar(ch), cs), model::hasUnitAtEdge(text, ch, false, cs)) << "startsWith";
    EXPECT_EQ(q.s.endsWith(CVxChar(ch), cs), model::hasUnitAtEdge(text, ch, true, cs)) << "endsWith";
}

void searchLatin1(Sequence& q)
{
    const Latin1Argument a = q.latin1Argument();
    const int from = q.position();
    const Vx::CaseSensitivity cs = q.random.caseRule();
    const Units& text = q.m.units;
    const Units units = a.widened();
    EXPECT_EQ(q.s.indexOf(a.view(), from, cs), model::indexOf(text, units, from, cs)) << "indexOf";
    EXPECT_EQ(q.s.lastIndexOf(a.view(), from, cs), model::lastIndexOf(text, units, from, cs)) << "lastIndexOf";
    EXPECT_EQ(q.s.contains(a.view(), cs), model::indexOf(text, units, 0, cs) != -1) << "contains";
    EXPECT_EQ(q.s.startsWith(a.view(), cs), model::hasLatin1AtEdge(q.m, a.bytes, a.null, false, cs)) << "startsWith";
    EXPECT_EQ(q.s.endsWith(a.view(), cs), model::hasLatin1AtEdge(q.m, a.bytes, a.null, true, cs)) << "endsWith";
    EXPECT_EQ(q.s.compare(a.view(), cs), a.null ? q.m.size() : model::compareLatin1(text, a.bytes, cs)) << "compare";
}

// The other text is mostly the string with one unit changed (often right after a high surrogate,
// where the fold of a pair decides the order) and cut or extended at times.
Argument Sequence::differingCopy()
{
    Units units = m.units;
    std::vector<std::size_t> afterHigh;
    for (std::size_t i = 1; i < units.size(); ++i) {
        if (model::isHighSurrogate(units[i - 1]))
            afterHigh.push_back(i);
    }
    if (!afterHigh.empty() && random.percent(50))
        units[afterHigh[std::size_t(random.number(0, int(afterHigh.size()) - 1))]] = unit();
    else if (!units.empty())
        units[std::size_t(random.number(0, int(units.size()) - 1))] = unit();
    if (random.percent(30))
        units.resize(std::size_t(random.number(0, int(units.size()) + 3)), unit());
    return argumentOf(units);
}

void compare(Sequence& q)
{
    const Argument a = q.random.percent(50) ? q.needle() : q.differingCopy();
    const Vx::CaseSensitivity cs = q.random.caseRule();
    EXPECT_EQ(q.s.compare(q.pass(a), cs), model::compare(q.m.units, a.model.units, cs)) << "compare";
    EXPECT_EQ(q.s < q.pass(a), model::compare(q.m.units, a.model.units, Vx::MatchCase) < 0) << "operator<";
    EXPECT_EQ(q.s == q.pass(a), q.m.units == a.model.units) << "operator==";
    // A slice that starts at the string's own first unit differs by its length alone.
    const int n = q.random.number(0, q.m.size());
    EXPECT_EQ(q.s.compare(q.s.leftRef(n), cs), q.m.size() - n) << "compare with its own leading slice";
}

struct Step {
    const char* name;
    void (*run)(Sequence&);
    int weight = 10;
};

const Step kSteps[] = {
    { "append string", appendString },
    { "append unit", appendUnit },
    { "append itself", appendItself },
    { "append own units", appendOwnUnits },
    { "append slice", appendSlice },
    { "append Latin-1", appendLatin1 },
    { "prepend string", prependString },
    { "prepend unit", prependUnit },
    { "insert string", insertString },
    { "insert unit", insertUnit },
    { "insert own units", insertOwnUnits },
    { "insert own slice", insertOwnSlice },
    { "insert Latin-1", insertLatin1 },
    { "remove range", removeRange },
    { "remove unit", removeUnit },
    { "remove text", removeText },
    { "replace range", replaceRange },
    { "replace text", replaceText },
    { "replace text given as units", replaceTextGivenAsUnits },
    { "replace Latin-1", replaceLatin1 },
    { "replace unit by text", replaceUnitByText },
    // Rare: its result may hold a million units.
    { "replace unit by itself", replaceUnitByItself, 1 },
    { "replace unit by unit", replaceUnitByUnit },
    { "truncate", truncate },
    { "chop", chop },
    { "shrink", shrink },
    { "resize with fill", resizeWithFill },
    { "fill", fill },
    { "reserve or squeeze", reserveOrSqueeze },
    { "keep a copy", keepCopy },
    { "become raw", becomeRaw },
    { "assign", assign },
    { "slices", slices },
    // Trimming, simplifying and case mapping, each as often as one step of their own.
    { "white space and case", whiteSpaceAndCase, 40 },
    { "split", split },
    { "builders", builders },
    { "utf16", utf16 },
    { "search text", searchText },
    { "search unit", searchUnit },
    { "search Latin-1", searchLatin1 },
    { "compare", compare },
};

const Step& pickStep(Random& random)
{
    int total = 0;
    for (const Step& step : kSteps)
        total += step.weight;
    int pick = random.number(0, total - 1);
    for (const Step& step : kSteps) {
        if (pick < step.weight)
            return step;
        pick -= step.weight;
    }
    return kSteps[0];
}

void runSequence(unsigned seed)
{
    SCOPED_TRACE(testing::Message() << "seed " << seed << " (TARNELO_STRING_SEED=" << seed << " runs it alone)");
    Sequence q(seed);
    q.expectConsistent();
    for (int i = 0; i < kStepsPerSequence && !testing::Test::HasFailure(); ++i) {
        const Step& step = pickStep(q.random);
        const Text before = q.m;
        step.run(q);
        q.expectConsistent();
        if (testing::Test::HasFailure())
            ADD_FAILURE() << "step " << i << ", " << step.name << ", on the string "
                          << (before.null ? "(null)" : testing::PrintToString(before.units));
        q.keepBounded();
    }
}

TEST(CVxStringProperty, RandomSequencesAgreeWithThePlainModel)
{
    if (const char* seed = std::getenv("TARNELO_STRING_SEED")) {
        runSequence(unsigned(std::strtoul(seed, nullptr, 10)));
        return;
    }
    for (int i = 0; i < kSequences && !HasFailure(); ++i)
        runSequence(kFirstSeed + unsigned(i));
}

} // namespace
