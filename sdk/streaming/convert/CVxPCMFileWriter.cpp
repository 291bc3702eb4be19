#include "CVxPCMFileWriter_p.h"

#include "CVxMessageLogger.h"
#include "VxSampleFormat.h"

#include <algorithm>

CVxPCMFileWriter::CVxPCMFileWriter(const CVxString& path)
    : m_path(path)
{
}

CVxPCMFileWriter::~CVxPCMFileWriter()
{
    if (m_file.isOpen())
        m_file.close();
}

VxResult CVxPCMFileWriter::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAVFileWriter))
        return VxGetInterface(static_cast<IVxAVFileWriter*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

void CVxPCMFileWriter::GetSupportedSampleFormats(std::vector<std::int32_t>* out)
{
    if (out)
        out->push_back(VxSampleFormatS16);
}

void CVxPCMFileWriter::GetSupportedChannelCounts(std::vector<std::int32_t>* out)
{
    if (!out)
        return;
    out->push_back(1);
    out->push_back(2);
}

VxResult CVxPCMFileWriter::Start()
{
    m_file.setFileName(m_path);
    if (m_file.isOpen() || m_file.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate))
        return VxResultSuccess;
    CVxMessageLogger().error() << "open file error :" << m_path;
    return VxResultFileNotOpened;
}

VxResult CVxPCMFileWriter::WriteAudioSamples(IVxAudioSamples* const* samples, const std::int64_t*)
{
    if (!samples)
        return VxResultFailure;
    if (!m_file.isOpen()) {
        CVxMessageLogger().error(" file is not open!!");
        return VxResultFailure;
    }
    IVxAudioSamples* const buffer = samples[0];
    if (!buffer)
        return VxResultNullPointer;
    SVxAudioPlanes planes;
    if (buffer->GetDataPlanes(&planes) < 0 || !planes.planes[0])
        return VxResultFailure;
    // The samples held, not the padding of the plane.
    const std::int64_t bytes = std::min<std::int64_t>(planes.lineSize,
        std::int64_t(buffer->GetActualSampleCount()) * buffer->GetChannelCount()
            * VxBytesPerSample(buffer->GetSampleFormat()));
    if (m_file.write(reinterpret_cast<const char*>(planes.planes[0]), bytes) != bytes)
        return VxResultFailure;
    return VxResultSuccess;
}

VxResult CVxPCMFileWriter::Finish()
{
    if (m_file.isOpen())
        m_file.close();
    return VxResultSuccess;
}

void CVxPCMFileWriter::GetVideoCodecName(CVxString* out)
{
    if (out)
        *out = CVxString();
}
