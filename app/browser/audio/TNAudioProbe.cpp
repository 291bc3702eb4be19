#include "TNAudioProbe.h"

#include "CVxString.h"
#include "SVxAVFileInfo.h"
#include "VxGetAVFileInfo.h"

#include <QFileInfo>

STNProbedAudio probeAudioFile(const QString& path)
{
    STNProbedAudio probed;
    probed.missing = !QFileInfo::exists(path);
    if (probed.missing)
        return probed;
    SVxAVFileInfo info {};
    // The tile shows the kind and the length only: the sound's first frame need not be decoded.
    probed.readable = VxGetAVFileInfo(CVxString::fromQString(path), &info, VxProbeContainerAudioFormat);
    if (probed.readable) {
        probed.avFileType = info.avFileType;
        probed.duration = info.duration;
    }
    return probed;
}
