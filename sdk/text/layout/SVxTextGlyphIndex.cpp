#include "SVxTextGlyphIndex.h"

const SVxTextGlyphEntry* SVxTextGlyphIndex::find(const SVxGlyphKey& key) const
{
    const auto found = byKey.find(key);
    return found == byKey.end() ? nullptr : &found->second;
}
