#include "CVxString.h"

#include "CVxByteArray.h"
#include "CVxStringRef.h"
#include "CVxString_p.h"
#include "VxTextCodec.h"
#include "VxTextSearch_p.h"

#include <algorithm>
#include <cstring>
#include <string_view>

using VxStringBlock::cappedSize;
using VxStringBlock::Data;

namespace {

using VxStringBlock::kUnitSize;

// Opens room for n units at i, moving the units from i up; a gap between the end and i becomes
// spaces. Returns the first unit of the room.
unsigned short* openRoom(CVxString& s, int i, int n)
{
    const int oldSize = s.size();
    if (i > oldSize)
        s.resize(cappedSize(std::int64_t(i) + n), CVxChar(' '));
    else
        s.resize(cappedSize(std::int64_t(oldSize) + n));
    unsigned short* units = s.data_ptr()->data();
    if (i < oldSize)
        std::memmove(units + i + n, units + i, std::size_t(oldSize - i) * kUnitSize);
    return units + i;
}

// Appends n >= 0 units. Units of the string's own block are found again after it has grown, since
// the growth may move or replace the block.
void appendUnits(CVxString& s, const CVxChar* unicode, int n)
{
    Data* const held = s.data_ptr();
    // Room in a block of its own, the common case of a string built piece by piece: the units go
    // straight behind the text. A source inside the block stays where it is.
    if (!held->isShared() && !held->isRaw()
        && std::uint64_t(unsigned(held->size)) + unsigned(n) + 1u <= held->capacity) {
        unsigned short* units = held->data();
        std::memmove(units + held->size, unicode, std::size_t(n) * kUnitSize);
        held->size += n;
        units[held->size] = 0;
        return;
    }
    const Data* block = held;
    const bool own = VxStringBlock::holdsUnit(block, unicode);
    const std::ptrdiff_t ownIndex = own ? reinterpret_cast<const unsigned short*>(unicode) - block->data() : 0;
    const int oldSize = s.size();
    s.resize(cappedSize(std::int64_t(oldSize) + n));
    unsigned short* units = s.data_ptr()->data();
    const void* source = own ? static_cast<const void*>(units + ownIndex) : unicode;
    std::memmove(units + oldSize, source, std::size_t(n) * kUnitSize);
}

// Decodes UTF-8 straight into the grown block: no sequence gives more units than it has bytes.
void appendUtf8(CVxString& s, const char* bytes, int len)
{
    const int oldSize = s.size();
    unsigned short* tail = openRoom(s, oldSize, len);
    const unsigned short* end = VxUtf8ToUtf16(tail, bytes, len, nullptr);
    s.resize(oldSize + int(end - tail));
}

CVxString& insertUtf8(CVxString& s, int i, const char* bytes, int len)
{
    VxTextSearch::NeedleBuffer units(len);
    auto* first = reinterpret_cast<unsigned short*>(units.data());
    const int size = int(VxUtf8ToUtf16(first, bytes, len, nullptr) - first);
    return s.insert(i, units.data(), size);
}

// The entity that stands for a unit in HTML text, or nothing. The apostrophe stays as it is.
std::u16string_view htmlEntityFor(unsigned short unit)
{
    switch (unit) {
    case '<':
        return u"&lt;";
    case '>':
        return u"&gt;";
    case '&':
        return u"&amp;";
    case '"':
        return u"&quot;";
    default:
        return {};
    }
}

} // namespace

// Appending

CVxString& CVxString::append(const CVxString& s)
{
    if (s.isNull())
        return *this;
    if (isNull())
        return *this = s;
    appendUnits(*this, s.unicode(), s.size());
    return *this;
}

CVxString& CVxString::append(const CVxStringRef& r)
{
    // A slice of this string: inserting at the end, which adds nothing for an empty slice.
    if (r.string() == this)
        return append(r.unicode(), r.size());
    if (!r.isNull())
        appendUnits(*this, r.unicode(), r.size());
    return *this;
}

CVxString& CVxString::append(const CVxChar* unicode, int size)
{
    if (unicode && size > 0)
        appendUnits(*this, unicode, size);
    return *this;
}

CVxString& CVxString::append(CVxChar ch)
{
    if (d->isShared() || unsigned(d->size) + 2u > d->capacity)
        reallocData(unsigned(d->size) + 2u, true);
    unsigned short* units = d->data();
    units[d->size] = ch.unicode();
    units[++d->size] = 0;
    return *this;
}

CVxString& CVxString::append(CVxLatin1String s)
{
    if (!s.isNull())
        VxLatin1ToUtf16(openRoom(*this, d->size, s.size()), s.data(), s.size());
    return *this;
}

CVxString& CVxString::append(const char* s)
{
    if (s)
        appendUtf8(*this, s, int(std::strlen(s)));
    return *this;
}

CVxString& CVxString::append(const CVxByteArray& ba)
{
    if (!ba.isNull())
        appendUtf8(*this, ba.constData(), VxStringBlock::textSizeOf(ba));
    return *this;
}

CVxString& CVxString::operator+=(const CVxString& s)
{
    return append(s);
}

CVxString& CVxString::operator+=(const CVxStringRef& r)
{
    return append(r);
}

CVxString& CVxString::operator+=(CVxChar ch)
{
    return append(ch);
}

CVxString& CVxString::operator+=(CVxChar::SpecialCharacter ch)
{
    return append(CVxChar(ch));
}

CVxString& CVxString::operator+=(char ch)
{
    return append(CVxChar(ch));
}

CVxString& CVxString::operator+=(CVxLatin1String s)
{
    return append(s);
}

CVxString& CVxString::operator+=(const char* s)
{
    return append(s);
}

CVxString& CVxString::operator+=(const CVxByteArray& ba)
{
    return append(ba);
}

CVxString& CVxString::push_back(const CVxString& s)
{
    return append(s);
}

CVxString& CVxString::push_back(CVxChar ch)
{
    return append(ch);
}

// Inserting and prepending

CVxString& CVxString::insert(int i, const CVxChar* unicode, int size)
{
    if (i < 0 || size <= 0 || !unicode)
        return *this;
    if (VxStringBlock::holdsUnit(d, unicode)) {
        // Opening the room moves or replaces the block the units live in.
        const CVxString copy(unicode, size);
        return insert(i, copy.unicode(), size);
    }
    std::memcpy(openRoom(*this, i, size), unicode, std::size_t(size) * kUnitSize);
    return *this;
}

CVxString& CVxString::insert(int i, CVxChar ch)
{
    if (i < 0)
        i += d->size;
    return insert(i, &ch, 1);
}

CVxString& CVxString::insert(int i, CVxLatin1String s)
{
    if (i < 0 || s.size() == 0 || s.data()[0] == 0)
        return *this;
    VxLatin1ToUtf16(openRoom(*this, i, s.size()), s.data(), s.size());
    return *this;
}

CVxString& CVxString::insert(int i, const char* s)
{
    return s ? insertUtf8(*this, i, s, int(std::strlen(s))) : *this;
}

CVxString& CVxString::insert(int i, const CVxByteArray& ba)
{
    return ba.isNull() ? *this : insertUtf8(*this, i, ba.constData(), VxStringBlock::textSizeOf(ba));
}

CVxString& CVxString::insert(int i, const CVxString& s)
{
    return insert(i, s.unicode(), s.size());
}

CVxString& CVxString::insert(int i, const CVxStringRef& r)
{
    return insert(i, r.unicode(), r.size());
}

CVxString& CVxString::prepend(const CVxString& s)
{
    return insert(0, s);
}

CVxString& CVxString::prepend(const CVxByteArray& ba)
{
    return insert(0, ba);
}

CVxString& CVxString::prepend(const CVxStringRef& r)
{
    return insert(0, r);
}

CVxString& CVxString::prepend(const CVxChar* unicode, int size)
{
    return insert(0, unicode, size);
}

CVxString& CVxString::prepend(const char* s)
{
    return insert(0, s);
}

CVxString& CVxString::prepend(CVxChar ch)
{
    return insert(0, ch);
}

CVxString& CVxString::prepend(CVxLatin1String s)
{
    return insert(0, s);
}

CVxString& CVxString::push_front(const CVxString& s)
{
    return insert(0, s);
}

CVxString& CVxString::push_front(CVxChar ch)
{
    return insert(0, ch);
}

// Removing

CVxString& CVxString::remove(int pos, int n)
{
    if (pos < 0)
        pos += d->size;
    if (unsigned(pos) >= unsigned(d->size) || n <= 0)
        return *this;
    if (n >= d->size - pos) {
        resize(pos);
        return *this;
    }
    detach();
    unsigned short* units = d->data();
    // The terminator moves down with the tail.
    std::memmove(units + pos, units + pos + n, std::size_t(d->size - pos - n + 1) * kUnitSize);
    d->size -= n;
    return *this;
}

// Builders

CVxString CVxString::repeated(int times) const
{
    if (isEmpty() || times == 1)
        return *this;
    if (times < 1)
        return CVxString();
    const std::int64_t total = std::int64_t(times) * d->size;
    if (total > INT_MAX)
        return CVxString();
    Data* block = VxStringBlock::tryAllocate(std::uint64_t(total) + 1, SVxArrayData::AllocKeepCapacity);
    if (!block)
        return CVxString();
    unsigned short* units = block->data();
    std::memcpy(units, d->data(), std::size_t(d->size) * kUnitSize);
    std::int64_t filled = d->size;
    for (; filled * 2 <= total; filled *= 2)
        std::memcpy(units + filled, units, std::size_t(filled) * kUnitSize);
    std::memcpy(units + filled, units, std::size_t(total - filled) * kUnitSize);
    block->size = int(total);
    units[total] = 0;
    return CVxString(SVxStringDataPtr { block });
}

CVxString CVxString::leftJustified(int width, CVxChar fill, bool truncate) const
{
    if (width <= d->size)
        return truncate ? left(width) : *this;
    CVxString result(width, Vx::NoInit);
    unsigned short* units = result.d->data();
    std::memcpy(units, d->data(), std::size_t(d->size) * kUnitSize);
    std::fill(units + d->size, units + width, fill.unicode());
    return result;
}

CVxString CVxString::rightJustified(int width, CVxChar fill, bool truncate) const
{
    if (width <= d->size)
        return truncate ? left(width) : *this;
    CVxString result(width, Vx::NoInit);
    unsigned short* units = result.d->data();
    const int padding = width - d->size;
    std::fill(units, units + padding, fill.unicode());
    std::memcpy(units + padding, d->data(), std::size_t(d->size) * kUnitSize);
    return result;
}

CVxString CVxString::toHtmlEscaped() const
{
    CVxString result;
    result.reserve(int(d->size * 1.1));
    const CVxChar* units = unicode();
    int copied = 0;
    for (int i = 0; i < d->size; ++i) {
        const std::u16string_view entity = htmlEntityFor(units[i].unicode());
        if (entity.empty())
            continue;
        result.append(units + copied, i - copied);
        result.append(reinterpret_cast<const CVxChar*>(entity.data()), int(entity.size()));
        copied = i + 1;
    }
    result.append(units + copied, d->size - copied);
    result.squeeze();
    return result;
}

// Slices

CVxStringRef CVxStringRef::appendTo(CVxString* target) const
{
    if (!target)
        return CVxStringRef();
    const int position = target->size();
    target->insert(position, unicode(), m_size);
    return CVxStringRef(target, position, m_size);
}
