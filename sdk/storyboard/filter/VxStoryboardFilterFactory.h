#pragma once

#include "CVxByteArray.h"
#include "CVxStoryboardBaseFilter.h"
#include "CVxString.h"

#include <memory>
#include <vector>

// The storyboard filter kinds: the table of the filter names a storyboard effect uses, with the
// built-in effect each wraps, and the factory that makes a filter of a name. Each filter class
// registers its creator from its own file before main (CVxStoryboardFilterRegistration); the
// registration "plugin:" serves every name that begins with it. Any thread.

using VxStoryboardFilterCreator = std::unique_ptr<CVxStoryboardBaseFilter> (*)(
    const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager);

// Registers a filter class for a name of the factory (StoryboardFilterClassNames, or "plugin:")
// while it exists. A name registered again is served by the latest registration while that one
// exists (tests put recording filters in the place of real ones this way).
class CVxStoryboardFilterRegistration {
public:
    CVxStoryboardFilterRegistration(const char* name, VxStoryboardFilterCreator creator);
    ~CVxStoryboardFilterRegistration();
    CVxStoryboardFilterRegistration(const CVxStoryboardFilterRegistration&) = delete;
    CVxStoryboardFilterRegistration& operator=(const CVxStoryboardFilterRegistration&) = delete;

private:
    CVxString m_name;
};

// The filter of the definition's name; null for a name the factory does not know or whose class is
// not registered.
std::unique_ptr<CVxStoryboardBaseFilter> CreateStoryboardFilter(
    const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager);

// The 61 names of the filter table, in its order: the kinds a filter manager makes.
const std::vector<CVxString>& StoryboardFilterTableNames();
// The 65 names the factory makes classes for besides "plugin:" (four of them not in the table).
const std::vector<CVxString>& StoryboardFilterClassNames();
// Whether a class is registered for the name.
bool HasStoryboardFilterClass(const CVxString& name);

// The internal name of the built-in effect a filter wraps: "plugin video fx" for "plugin:" names,
// empty for the filters that draw themselves and for names outside the table.
CVxByteArray StoryboardFilterEffectName(const CVxString& filterName);
// Appends the internal names of the table's wrapped effects in table order ("fill color" twice),
// then "plugin video fx": the sub-effects of the storyboard effect.
void ListStoryboardFilterSubEffects(std::vector<CVxByteArray>& list);
