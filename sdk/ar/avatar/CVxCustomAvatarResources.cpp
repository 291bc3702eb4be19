/*
 * Reads the avatar's fixed files into memory and remembers success in one flag, so repeated calls
 * cost nothing after the first full pass. Text files go through one whole-file reader and then a
 * parser, while the two scenes are opened by path. Each step reports success as a bool, and the
 * first false ends the pass.
 */
#include "CVxCustomAvatarResources.h"

#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "VxCustomAvatarResourceReading.h"

namespace {

// The whole file, or false (logged with the opening text) when it cannot be opened.
bool readWholeFile(const CVxString& path, const char* openFailure, CVxByteArray* contents)
{
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error("%s%s", openFailure, path.toUtf8().constData());
        return false;
    }
    *contents = file.readAll();
    file.close();
    return true;
}

void logInvalid(const char* kind, const CVxString& path)
{
    CVxMessageLogger().error("Custom avatar %s file: %s is invalid!", kind, path.toUtf8().constData());
}

} // namespace

CVxCustomAvatarResources::CVxCustomAvatarResources(const CVxString& folder)
    : m_folder(folder)
{
}

void CVxCustomAvatarResources::load()
{
    // Set only when the whole chain succeeds, so after a failure every further call reads the
    // files again.
    if (m_loaded)
        return;
    const auto path = [this](const char* name) { return m_folder + CVxString("/") + CVxString(name); };
    // Each reading makes a fresh description, so that a chain read again holds each object once.
    const auto openScene = [&](const char* name, std::unique_ptr<CVxStoryboard3dAbstractor>* scene) {
        // Moving the fresh scene in destroys the one held before, so a pointer taken from camera()
        // or lights() after a failed load must not be kept across the next one.
        auto fresh = std::make_unique<CVxStoryboard3dAbstractor>();
        if (!fresh->open(path(name), false))
            return false;
        *scene = std::move(fresh);
        return true;
    };
    // The && chain stops at the first failure but keeps what was already stored: with a bad light
    // file, camera() is set while loaded() is still false.
    m_loaded = loadAlignment(path("alignment.json")) && openScene("attachment_camera.xml", &m_camera)
        && openScene("attachment_light.xml", &m_lights)
        && loadOperations(path("operation_float.json"),
            [this](const CVxByteArray& json) { return VxParseCustomAvatarFloatOperations(json, &m_floatOperations); })
        && loadOperations(path("operation_enum.json"),
            [this](const CVxByteArray& json) { return VxParseCustomAvatarEnumOperations(json, &m_enumOperations); });
}

bool CVxCustomAvatarResources::loadAlignment(const CVxString& path)
{
    CVxByteArray json;
    if (!readWholeFile(path, "Failed to open alignment info file ", &json))
        return false;
    // Parsed into a local first, so a file that fails to parse leaves m_alignment as it was.
    SVxCustomAvatarAlignment alignment;
    if (!VxParseCustomAvatarAlignment(json, &alignment)) {
        logInvalid("alignment info", path);
        return false;
    }
    m_alignment = alignment.matrix();
    return true;
}

template <typename Parse> bool CVxCustomAvatarResources::loadOperations(const CVxString& path, Parse parse)
{
    CVxByteArray json;
    if (!readWholeFile(path, "Failed to open operation info file ", &json))
        return false;
    // The callback parses straight into the member table, so unlike the alignment there is no
    // local copy in between.
    if (!parse(json)) {
        logInvalid("operation info", path);
        return false;
    }
    return true;
}
