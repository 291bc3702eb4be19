#include "CVxFileConvertEngineReaderWorker_p.h"

#include "CVxFileConvertEngineWorker_p.h"
#include "CVxMessageLogger.h"
#include "VxFileConvertEvents_p.h"
#include "VxStreamTime.h"

namespace {

// Reads whose frame repeats the time of the last delivered one are dropped; a decoder that keeps
// repeating it gets the next frame through all the same.
constexpr int kComparedReads = 11;

} // namespace

std::int32_t CVxFileConvertEngineReaderWorker::readVideoFrame()
{
    if (!m_videoReader) {
        CVxMessageLogger().error("File convert: video file reader is invalid!");
        return VxConvertFailed;
    }
    CVxComPtr<IVxVideoFrame> frame;
    for (int read = 0;; ++read) {
        IVxVideoFrame* made = nullptr;
        const VxResult result = m_videoReader->getNextVideoFrame(m_imageSpec, 0, nullptr, &made);
        frame.reset(made);
        if (result == VxResultEndOfStream) {
            CVxObject::postEvent(m_owner, new CVxFileConvertVideoFrameEvent(nullptr, VxNoStreamTime, m_firstPending));
            m_firstPending = false;
            return VxConvertReadEnded;
        }
        if (result < 0 || !frame)
            return VxConvertReadFailed;
        if (read >= kComparedReads || frame->GetStreamTime() != m_lastVideoTime)
            break;
    }
    const std::int64_t time = frame->GetStreamTime();
    CVxObject::postEvent(m_owner, new CVxFileConvertVideoFrameEvent(std::move(frame), time, m_firstPending));
    m_firstPending = false;
    m_lastVideoTime = time;
    return time >= m_end ? VxConvertReadEnded : 0;
}
