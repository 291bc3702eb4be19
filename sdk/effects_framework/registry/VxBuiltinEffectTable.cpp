// The rows of the two built-in registries, in their fixed order. The rows are constant-initialised,
// so they exist before any start-up registration runs, whatever the order of the program's files.
#include "CVxBuiltinEffectTable_p.h"
#include "CVxNeverDestroyed.h"

namespace {

// The array is not const because start-up registration writes the two creators into a row, while
// the name stays as written here. A row that nothing fills keeps its nulls, and the create
// functions answer VxResultNotImplemented for it instead of VxResultNotFound. Callers look a row
// up by its name, so renaming one here breaks those who still pass the old text. Separators differ
// between rows: "gpu_resizer" has an underscore, "fast blur" a space. A lookup gives back a single
// row, so a name must stand only once.
SVxBuiltinVideoEffectRow g_videoRows[] = {
    { "host_gpu_copier", nullptr, nullptr },
    { "host_copier", nullptr, nullptr },
    { "gpu_resizer", nullptr, nullptr },
    { "gpu_transform2d", nullptr, nullptr },
    { "gpu_compositor", nullptr, nullptr },
    { "gpu_positioner", nullptr, nullptr },
    { "basic cc", nullptr, nullptr },
    { "beauty", nullptr, nullptr },
    { "basicimageadjust", nullptr, nullptr },
    { "fast blur", nullptr, nullptr },
    { "gaussian blur", nullptr, nullptr },
    { "dir blur", nullptr, nullptr },
    { "gpu_interlacing", nullptr, nullptr },
    { "zoom blur", nullptr, nullptr },
    { "spiral blur", nullptr, nullptr },
    { "lut", nullptr, nullptr },
    { "color remap", nullptr, nullptr },
    { "distortion", nullptr, nullptr },
    { "horror", nullptr, nullptr },
    { "grid", nullptr, nullptr },
    { "sharpen", nullptr, nullptr },
    { "shape", nullptr, nullptr },
    { "water ripple", nullptr, nullptr },
    { "noise wave", nullptr, nullptr },
    { "tangent field", nullptr, nullptr },
    { "cartoon", nullptr, nullptr },
    { "page curl", nullptr, nullptr },
    { "luminance transition", nullptr, nullptr },
    { "video fade", nullptr, nullptr },
    { "storyboard", nullptr, nullptr },
    { "storyboard wipe", nullptr, nullptr },
    { "storyboard3d", nullptr, nullptr },
    { "particle", nullptr, nullptr },
    { "graph renderer", nullptr, nullptr },
    { "master keyer", nullptr, nullptr },
    { "set alpha", nullptr, nullptr },
    { "vignette", nullptr, nullptr },
    { "camera distortion", nullptr, nullptr },
    { "optical compensation", nullptr, nullptr },
    { "signal generator", nullptr, nullptr },
    { "texture style", nullptr, nullptr },
    { "texture warp", nullptr, nullptr },
    { "noise", nullptr, nullptr },
    { "static frame", nullptr, nullptr },
    { "fill color", nullptr, nullptr },
    { "color offset", nullptr, nullptr },
    { "tint", nullptr, nullptr },
    { "chromatic aberration", nullptr, nullptr },
    { "edge", nullptr, nullptr },
    { "alpha edge", nullptr, nullptr },
    { "definition", nullptr, nullptr },
    { "denoise", nullptr, nullptr },
    { "bilateral filter", nullptr, nullptr },
    { "surface blur", nullptr, nullptr },
    { "box blur", nullptr, nullptr },
    { "highpass", nullptr, nullptr },
    { "xy derivative", nullptr, nullptr },
    { "mosaic", nullptr, nullptr },
    { "crop", nullptr, nullptr },
    { "skin mask", nullptr, nullptr },
    { "inflation", nullptr, nullptr },
    { "freckle", nullptr, nullptr },
    { "basic neat", nullptr, nullptr },
    { "neat", nullptr, nullptr },
    { "local highlight", nullptr, nullptr },
    { "point net", nullptr, nullptr },
    { "segmentation edge", nullptr, nullptr },
    { "line refiner", nullptr, nullptr },
    { "line color", nullptr, nullptr },
    { "line stroking", nullptr, nullptr },
    { "particle blur", nullptr, nullptr },
    { "glitter", nullptr, nullptr },
    { "mask generator", nullptr, nullptr },
    { "shape mask", nullptr, nullptr },
    { "multi bezier mask", nullptr, nullptr },
    { "bezier mask", nullptr, nullptr },
    { "mask compositor", nullptr, nullptr },
    { "blend with mask", nullptr, nullptr },
    { "video echo", nullptr, nullptr },
    { "car motion blur", nullptr, nullptr },
    { "panoramic mapping", nullptr, nullptr },
    { "vr rotation", nullptr, nullptr },
    { "custom gpu", nullptr, nullptr },
    { "plugin video fx", nullptr, nullptr },
    { "ar scene", nullptr, nullptr },
    { "segmentation", nullptr, nullptr },
    { "custom avatar", nullptr, nullptr },
    { "human mask", nullptr, nullptr },
    { "advanced beauty", nullptr, nullptr },
    { "portrait shadow fill", nullptr, nullptr },
    { "segmentation background fill", nullptr, nullptr },
    { "face mesh internal", nullptr, nullptr },
    { "face mesh external", nullptr, nullptr },
    { "general warp", nullptr, nullptr },
    { "specific warp", nullptr, nullptr },
    { "makeup", nullptr, nullptr },
    { "skin color", nullptr, nullptr },
    { "line", nullptr, nullptr },
    { "multi shots", nullptr, nullptr },
    { "emptiness", nullptr, nullptr },
    { "hdr", nullptr, nullptr },
    { "kaleido", nullptr, nullptr },
    { "kaleido radial", nullptr, nullptr },
    { "liquefaction", nullptr, nullptr },
    { "pixel gap fill", nullptr, nullptr },
    { "vortex", nullptr, nullptr },
    { "set solid alpha", nullptr, nullptr },
    { "scale wipe", nullptr, nullptr },
    { "distortion correction", nullptr, nullptr },
    { "midtones", nullptr, nullptr },
    { "alpha glow", nullptr, nullptr },
    { "outer glow", nullptr, nullptr },
    { "displace", nullptr, nullptr },
    { "corner pin", nullptr, nullptr },
    { "mesh warp", nullptr, nullptr },
    { "line painting", nullptr, nullptr },
    { "pixel motion blur", nullptr, nullptr },
    { "matte", nullptr, nullptr },
    { "seg mask smoothing", nullptr, nullptr },
    { "motion tile", nullptr, nullptr },
};

// Audio rows have their own type because the audio creator takes a samples allocator where the
// video creator takes a resource manager and a creation flag. The two arrays are searched
// separately, so an audio name is not found through the video functions.
SVxBuiltinAudioEffectRow g_audioRows[] = {
    { "audio_copier", nullptr, nullptr },
    { "audio_mixer", nullptr, nullptr },
    { "audio_fading", nullptr, nullptr },
    { "audio_echo", nullptr, nullptr },
    { "audio_soundtouch", nullptr, nullptr },
    { "audio_reverb", nullptr, nullptr },
    { "audio_wahwah", nullptr, nullptr },
    { "audio_equalizer", nullptr, nullptr },
    { "audio_noise_suppression", nullptr, nullptr },
    { "audio_volume", nullptr, nullptr },
    { "custom_audio_effect", nullptr, nullptr },
};

// The size of the whole array over the size of one row gives the row count: with 8-byte pointers a
// row takes 24 bytes, and 2880 / 24 = 120. Adding or removing a row stops the build until this
// number is changed too.
static_assert(sizeof g_videoRows / sizeof g_videoRows[0] == 120, "the video registry has 120 rows");
// The same check for audio: 264 / 24 = 11 with 8-byte pointers.
static_assert(sizeof g_audioRows / sizeof g_audioRows[0] == 11, "the audio registry has 11 rows");

} // namespace

// Never destroyed: code that runs during exit may still look effects up.
CVxBuiltinEffectTable<SVxBuiltinVideoEffectRow>& VxBuiltinVideoEffectTable()
{
    // A function-local static is built on the first call, so a registration that runs before main
    // can already reach the table from another source file. The language makes that first
    // construction happen once even when several threads arrive together. The count is computed
    // from the array, so it follows the rows without a second number to maintain.
    static CVxNeverDestroyed<CVxBuiltinEffectTable<SVxBuiltinVideoEffectRow>> table(
        g_videoRows, sizeof g_videoRows / sizeof g_videoRows[0]);
    // The reference stays valid for the rest of the process, so callers may keep it or pointers to
    // rows found through it.
    return table.get();
}

// Built on first use in the same way as the video table and independently of it: reaching one does
// not construct the other.
CVxBuiltinEffectTable<SVxBuiltinAudioEffectRow>& VxBuiltinAudioEffectTable()
{
    // The table gets the array and its length together, since an array passed as a pointer no
    // longer carries its size.
    static CVxNeverDestroyed<CVxBuiltinEffectTable<SVxBuiltinAudioEffectRow>> table(
        g_audioRows, sizeof g_audioRows / sizeof g_audioRows[0]);
    // It refers to the one shared audio table, not to a copy, so what registration fills through
    // it is what later lookups see.
    return table.get();
}

// The vector is a snapshot: changing it leaves the registry alone, and a copy taken while start-up
// registration is still running can show null creators that are filled later.
std::vector<SVxBuiltinVideoEffectRow> VxBuiltinVideoEffectRows()
{
    // Only the row structures are copied. The name pointers still point at the string literals
    // above, so they remain valid after the vector is gone.
    return VxBuiltinVideoEffectTable().rows();
}

// The audio counterpart, with the same snapshot behaviour.
std::vector<SVxBuiltinAudioEffectRow> VxBuiltinAudioEffectRows()
{
    // Going through the accessor builds the table if this happens to be its first use.
    return VxBuiltinAudioEffectTable().rows();
}
