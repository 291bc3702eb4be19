#include "CVxString.h"

#include "CVxStringRef.h"
#include "VxTextSearch_p.h"
#include "VxUnitScan_p.h"

using VxTextSearch::Edge;
using VxTextSearch::spanOf;

int CVxString::indexOf(const CVxString& str, int from, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::indexOf(spanOf(*this), from, spanOf(str), cs);
}

int CVxString::indexOf(const CVxStringRef& str, int from, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::indexOf(spanOf(*this), from, spanOf(str), cs);
}

int CVxString::indexOf(CVxLatin1String str, int from, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::indexOfLatin1(spanOf(*this), from, str, cs);
}

int CVxString::indexOf(CVxChar ch, int from, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::indexOfUnit(spanOf(*this), from, ch, cs);
}

int CVxString::lastIndexOf(const CVxString& str, int from, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::lastIndexOf(spanOf(*this), from, spanOf(str), cs);
}

int CVxString::lastIndexOf(const CVxStringRef& str, int from, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::lastIndexOf(spanOf(*this), from, spanOf(str), cs);
}

int CVxString::lastIndexOf(CVxLatin1String str, int from, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::lastIndexOfLatin1(spanOf(*this), from, str, cs);
}

int CVxString::lastIndexOf(CVxChar ch, int from, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::lastIndexOfUnit(spanOf(*this), from, ch, cs);
}

bool CVxString::contains(const CVxString& str, Vx::CaseSensitivity cs) const
{
    return indexOf(str, 0, cs) != -1;
}

bool CVxString::contains(const CVxStringRef& str, Vx::CaseSensitivity cs) const
{
    return indexOf(str, 0, cs) != -1;
}

bool CVxString::contains(CVxChar ch, Vx::CaseSensitivity cs) const
{
    return indexOf(ch, 0, cs) != -1;
}

bool CVxString::contains(CVxLatin1String str, Vx::CaseSensitivity cs) const
{
    return indexOf(str, 0, cs) != -1;
}

int CVxString::count(const CVxString& str, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::count(spanOf(*this), spanOf(str), cs);
}

int CVxString::count(const CVxStringRef& str, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::count(spanOf(*this), spanOf(str), cs);
}

int CVxString::count(CVxChar ch, Vx::CaseSensitivity cs) const
{
    return VxUnitScan::countUnit(unicode(), size(), ch, cs);
}

bool CVxString::startsWith(const CVxString& s, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::hasAtEdge(spanOf(*this), spanOf(s), Edge::Start, cs);
}

bool CVxString::startsWith(const CVxStringRef& s, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::hasAtEdge(spanOf(*this), spanOf(s), Edge::Start, cs);
}

bool CVxString::startsWith(CVxChar ch, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::hasUnitAtEdge(spanOf(*this), ch, Edge::Start, cs);
}

bool CVxString::startsWith(CVxLatin1String s, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::hasLatin1AtEdge(spanOf(*this), s, Edge::Start, cs);
}

bool CVxString::endsWith(const CVxString& s, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::hasAtEdge(spanOf(*this), spanOf(s), Edge::End, cs);
}

bool CVxString::endsWith(const CVxStringRef& s, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::hasAtEdge(spanOf(*this), spanOf(s), Edge::End, cs);
}

bool CVxString::endsWith(CVxChar ch, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::hasUnitAtEdge(spanOf(*this), ch, Edge::End, cs);
}

bool CVxString::endsWith(CVxLatin1String s, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::hasLatin1AtEdge(spanOf(*this), s, Edge::End, cs);
}
