/*
 * Filter names are turned into filter objects and into the internal names of the effects they
 * wrap. Two constant tables hold the known names, and a registry under a mutex holds the creators,
 * which registration objects add when constructed and remove when destroyed. An ordinary filter is
 * created only if its name is in kClassNames and a registration for it is alive, while all
 * "plugin:" names share one creator. The effect names come from kFilterTable alone and do not
 * depend on what is registered.
 */
#include "VxStoryboardFilterFactory.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {

const CVxLatin1String kPluginPrefix("plugin:");
const char* const kPluginEffectName = "plugin video fx";

// The filter table: filter name and the internal name of the effect it wraps (null for none).
const struct {
    // Filter names must be unique, since effectNames() keeps only the first row of a name. Effect
    // names may repeat: fillColor and fillColorChannel both use "fill color".
    const char* filter;
    // A null becomes an empty name in effectNames() and is left out of the sub-effect list.
    const char* effect;
} kFilterTable[] = {
    { "lut", "lut" },
    { "colorRemap", "color remap" },
    { "distortion", "distortion" },
    { "basicCC", "basic cc" },
    { "fastBlur", "fast blur" },
    { "gaussianBlur", "gaussian blur" },
    { "dirBlur", "dir blur" },
    { "zoomBlur", "zoom blur" },
    { "spiralBlur", "spiral blur" },
    { "boxBlur", "box blur" },
    { "sharpen", "sharpen" },
    { "shape", "shape" },
    { "vignette", "vignette" },
    { "cameraDistortion", "camera distortion" },
    { "opticalCompensation", "optical compensation" },
    { "signalGenerator", "signal generator" },
    { "textureStyle", "texture style" },
    { "textureWarp", "texture warp" },
    { "noise", "noise" },
    { "staticFrame", "static frame" },
    { "fillColor", "fill color" },
    { "fillColorChannel", "fill color" },
    { "colorOffset", "color offset" },
    { "grid", "grid" },
    { "waterRipple", "water ripple" },
    { "noiseWave", "noise wave" },
    { "glitter", "glitter" },
    { "chromaticAberration", "chromatic aberration" },
    { "videoEcho", "video echo" },
    { "maskGenerator", "shape mask" },
    { "bezierMask", "bezier mask" },
    { "horror", "horror" },
    { "line", "line" },
    { "multiShots", "multi shots" },
    { "hueColorCorrection", nullptr },
    { "edge", "edge" },
    { "midtones", "midtones" },
    { "liquefaction", "liquefaction" },
    { "outerGlow", "outer glow" },
    { "alphaGlow", "alpha glow" },
    { "pixelGapFill", "pixel gap fill" },
    { "hdr", "hdr" },
    { "lineRefiner", "line refiner" },
    { "lineColor", "line color" },
    { "vortex", "vortex" },
    { "scaleWipe", "scale wipe" },
    { "kaleido", "kaleido" },
    { "kaleidoRadial", "kaleido radial" },
    { "pageCurl", "page curl" },
    { "wrapping", nullptr },
    { "mosaic", "mosaic" },
    { "pointNet", "point net" },
    { "segmentation", "segmentation" },
    { "faceMesh", "face mesh external" },
    { "segmentationEdge", "segmentation edge" },
    { "particleBlur", "particle blur" },
    { "emptiness", "emptiness" },
    { "displace", "displace" },
    { "linePainting", "line painting" },
    { "pixelMotionBlur", "pixel motion blur" },
    { "cartoon", "cartoon" },
};

// The factory's names in the order it tests them; edgeGlow, broken, flyingDot and matte have a
// class but no row in the table.
const char* const kClassNames[] = { "wrapping", "basicCC", "lut", "fastBlur", "gaussianBlur", "dirBlur", "zoomBlur",
    "spiralBlur", "boxBlur", "horror", "colorRemap", "distortion", "hueColorCorrection", "edge", "edgeGlow",
    "outerGlow", "alphaGlow", "lineRefiner", "lineColor", "liquefaction", "hdr", "pixelGapFill", "vortex", "scaleWipe",
    "kaleido", "kaleidoRadial", "midtones", "pageCurl", "sharpen", "shape", "line", "multiShots", "vignette",
    "cameraDistortion", "opticalCompensation", "signalGenerator", "textureStyle", "textureWarp", "emptiness", "noise",
    "staticFrame", "fillColor", "fillColorChannel", "colorOffset", "grid", "waterRipple", "noiseWave", "broken",
    "glitter", "maskGenerator", "bezierMask", "chromaticAberration", "videoEcho", "mosaic", "flyingDot", "pointNet",
    "segmentation", "faceMesh", "segmentationEdge", "particleBlur", "displace", "linePainting", "pixelMotionBlur",
    "cartoon", "matte" };

std::vector<CVxString> namesOf(const char* const* first, const char* const* last)
{
    return std::vector<CVxString>(first, last);
}

// Registrations happen before main and in tests; lookups while effects render. Each name keeps its
// registrations in order, the latest serving.
struct SRegistry {
    std::mutex mutex;
    // The pointer is the address of the registration object, used only to find its entry again and
    // never dereferenced. A stored list is never left empty, which creatorOf() relies on.
    std::unordered_map<CVxString, std::vector<std::pair<const void*, VxStoryboardFilterCreator>>> creators;
};

SRegistry& registry()
{
    // A function-local static is built on first use, so registrations made by static objects in
    // other source files work in whatever order those files are initialised.
    static SRegistry instance;
    return instance;
}

VxStoryboardFilterCreator creatorOf(const CVxString& name)
{
    SRegistry& classes = registry();
    std::lock_guard<std::mutex> lock(classes.mutex);
    const auto found = classes.creators.find(name);
    // back() needs a non-empty list, and the registration's destructor ensures that by erasing the
    // name with its last entry. If A and then B register a name, B serves; once B is gone, A
    // serves again.
    return found == classes.creators.end() ? nullptr : found->second.back().second;
}

const std::unordered_map<CVxString, CVxByteArray>& effectNames()
{
    // The table is built once, on the first call, and the language makes that initialisation
    // thread-safe. It is not changed afterwards, so lookups need no lock.
    static const std::unordered_map<CVxString, CVxByteArray> names = [] {
        std::unordered_map<CVxString, CVxByteArray> table;
        for (const auto& row : kFilterTable)
            table.emplace(CVxString(row.filter), row.effect ? CVxByteArray(row.effect) : CVxByteArray());
        return table;
    }();
    return names;
}

} // namespace

CVxStoryboardFilterRegistration::CVxStoryboardFilterRegistration(const char* name, VxStoryboardFilterCreator creator)
    : m_name(name)
{
    SRegistry& classes = registry();
    std::lock_guard<std::mutex> lock(classes.mutex);
    // The object's own address is its key in the registry, so it must stay where it was
    // constructed until it is destroyed.
    classes.creators[m_name].emplace_back(this, creator);
}

CVxStoryboardFilterRegistration::~CVxStoryboardFilterRegistration()
{
    SRegistry& classes = registry();
    std::lock_guard<std::mutex> lock(classes.mutex);
    auto& registrations = classes.creators[m_name];
    // Matching by address allows destruction in any order. With A, B and C registered, removing B
    // leaves A and C, and C goes on serving.
    registrations.erase(std::remove_if(registrations.begin(), registrations.end(),
                            [this](const auto& registration) { return registration.first == this; }),
        registrations.end());
    // Dropping the empty list keeps back() valid in creatorOf() and makes the name count as
    // unregistered.
    if (registrations.empty())
        classes.creators.erase(m_name);
}

std::unique_ptr<CVxStoryboardBaseFilter> CreateStoryboardFilter(
    const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
{
    // The definition is read at once, so it must not be null.
    const CVxString& name = definition->name();
    VxStoryboardFilterCreator creator = nullptr;
    // Every plug-in filter uses the creator registered under the bare prefix: "plugin:blur" looks
    // up "plugin:". That key is not in kClassNames, so this branch has to come before the class
    // test.
    if (name.startsWith(kPluginPrefix))
        creator = creatorOf(CVxString(kPluginPrefix));
    else if (HasStoryboardFilterClass(name))
        creator = creatorOf(name);
    // The registry lock is already released here, so a creator may use the factory itself. If a
    // registration disappears between the class test and the second lookup, creator is null and so
    // is the result.
    return creator ? creator(definition, resourceManager) : nullptr;
}

const std::vector<CVxString>& StoryboardFilterTableNames()
{
    // The names follow the row order and include filters without an effect. The returned reference
    // stays valid because the vector is static.
    static const std::vector<CVxString> names = [] {
        std::vector<CVxString> table;
        for (const auto& row : kFilterTable)
            table.emplace_back(row.filter);
        return table;
    }();
    return names;
}

const std::vector<CVxString>& StoryboardFilterClassNames()
{
    static const std::vector<CVxString> names = namesOf(std::begin(kClassNames), std::end(kClassNames));
    return names;
}

bool HasStoryboardFilterClass(const CVxString& name)
{
    const std::vector<CVxString>& names = StoryboardFilterClassNames();
    // Both conditions count: a registered name that is not listed is refused, and so is a listed
    // name without a live registration.
    return std::find(names.begin(), names.end(), name) != names.end() && creatorOf(name) != nullptr;
}

CVxByteArray StoryboardFilterEffectName(const CVxString& filterName)
{
    if (filterName.startsWith(kPluginPrefix))
        return CVxByteArray(kPluginEffectName);
    const auto& names = effectNames();
    const auto found = names.find(filterName);
    // An empty result covers two cases: a row without an effect, such as "wrapping", and a name
    // with no row, such as "matte". CVxStoryboardInstanceContextCache takes either to mean that no
    // effect context is needed. For "faceMesh" the result is "face mesh external".
    return found == names.end() ? CVxByteArray() : found->second;
}

void ListStoryboardFilterSubEffects(std::vector<CVxByteArray>& list)
{
    // Names are appended to what the list already holds, and repeats are kept, so "fill color" is
    // added twice. The plug-in effect has no row in the table and is added separately at the end.
    for (const auto& row : kFilterTable) {
        if (row.effect)
            list.emplace_back(row.effect);
    }
    list.emplace_back(kPluginEffectName);
}
