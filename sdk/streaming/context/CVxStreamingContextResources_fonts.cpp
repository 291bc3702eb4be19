/*
 * Finds the family name of a font file, looking in m_fonts by path first and remembering a path
 * only once its registration has yielded a family.
 */
#include "CVxStreamingContextResources.h"

#include "VxApplicationFont.h"

CVxString CVxStreamingContextResources::getFontFamily(const CVxString& path)
{
    if (path.isEmpty())
        return CVxString();
    const auto cached = m_fonts.find(path);
    if (cached != m_fonts.end())
        return cached->second.family;
    const int id = VxAddApplicationFont(path);
    if (id < 0)
        return CVxString();
    const CVxStringList families = VxApplicationFontFamilies(id);
    if (families.empty())
        return CVxString();
    m_fonts.emplace(path, SFontEntry { families.front(), id });
    return families.front();
}
