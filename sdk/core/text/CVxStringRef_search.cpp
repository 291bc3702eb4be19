#include "CVxStringRef.h"

#include "VxTextSearch_p.h"

using VxTextSearch::Edge;
using VxTextSearch::spanOf;

int CVxStringRef::indexOf(CVxChar ch, int from, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::indexOfUnit(spanOf(*this), from, ch, cs);
}

int CVxStringRef::indexOf(CVxLatin1String s, int from, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::indexOfLatin1(spanOf(*this), from, s, cs);
}

bool CVxStringRef::startsWith(CVxChar ch, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::hasUnitAtEdge(spanOf(*this), ch, Edge::Start, cs);
}

bool CVxStringRef::startsWith(CVxLatin1String s, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::hasLatin1AtEdge(spanOf(*this), s, Edge::Start, cs);
}

bool CVxStringRef::endsWith(CVxChar ch, Vx::CaseSensitivity cs) const
{
    return VxTextSearch::hasUnitAtEdge(spanOf(*this), ch, Edge::End, cs);
}
