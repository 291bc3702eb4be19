// "Output Face Data": the first face's landmarks and fitted vertices written to a text file every
// frame, for debugging a scene. The path comes with drafts, templates and packages, so the file is
// written only when the host switches the dump on, and never through a link or into a device.
#include "CVxARScene_p.h"

#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "VxFileDescriptorCalls.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::int32_t kOutputFaceDataFile = 3800;

bool dumpAllowed()
{
    const char* value = std::getenv("VX_AR_FACE_DUMP");
    return value && std::strcmp(value, "1") == 0;
}

void appendValues(CVxString& text, const char* title, const std::vector<float>& values)
{
    text.append(CVxString::fromLatin1(title));
    for (const float value : values) {
        text.append(CVxString::number(double(value), 'g', 6));
        text.append(CVxChar('\n'));
    }
}

} // namespace

void CVxARScene::DumpLandmarks(IVxEffectSettings* settings, const SVxARSceneFrameState& state)
{
    if (state.detection.faces.empty())
        return;
    if (!dumpAllowed()) {
        if (!m_dumpRefusalLogged)
            CVxMessageLogger().warning("Face data is written only with VX_AR_FACE_DUMP=1; not writing it");
        m_dumpRefusalLogged = true;
        return;
    }
    const CVxString path = settings->GetStringParam(kOutputFaceDataFile);
    int descriptor = -1;
    const int opened
        = path.isEmpty() ? ENOENT : VxPlatformReplaceRegularFile(path.toLocal8Bit().constData(), 0644, &descriptor);
    if (opened != 0) {
        CVxMessageLogger().error(
            "Failed to open file: %s due to: %s", path.toUtf8().constData(), std::strerror(opened));
        return;
    }
    const SVxFaceDetection& face = state.detection.faces.front();
    CVxString text;
    appendValues(text, "2D Landmarks:\n", face.landmarks);
    appendValues(text, "3D Vertices:\n", face.meshVertices);
    const CVxByteArray bytes = text.toLocal8Bit();
    if (const int written = VxPlatformWriteAll(descriptor, bytes.constData(), std::size_t(bytes.size())))
        CVxMessageLogger().error(
            "Failed to write file: %s due to: %s", path.toUtf8().constData(), std::strerror(written));
    VxPlatformCloseDescriptor(descriptor);
}
