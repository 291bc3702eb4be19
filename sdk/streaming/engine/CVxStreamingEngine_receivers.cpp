#include "CVxStreamingEngine.h"

#include "IVxStreamingCapturedAudioSamplesCallback.h"
#include "IVxStreamingCapturedVideoFrameGrabberCallback.h"
#include "IVxStreamingVideoFrameGrabberCallback.h"
#include "IVxVideoFrame.h"

#include <mutex>

void CVxStreamingEngine::setImageGrabberCallback(IVxStreamingVideoFrameGrabberCallback* grabber)
{
    // Waits for a grabber that is being handed a frame, so that its owner may release it after this.
    const std::unique_lock<std::shared_mutex> lock(m_grabberLock);
    m_imageGrabber = grabber;
}

void CVxStreamingEngine::useImageGrabber(const std::function<void(IVxStreamingVideoFrameGrabberCallback*)>& use) const
{
    const std::shared_lock<std::shared_mutex> lock(m_grabberLock);
    use(m_imageGrabber);
}

void CVxStreamingEngine::setCapturedFrameCallback(IVxStreamingCapturedVideoFrameGrabberCallback* callback)
{
    m_capturedFrameCallback.store(callback, std::memory_order_release);
}

void CVxStreamingEngine::setCapturedAudioCallback(IVxStreamingCapturedAudioSamplesCallback* callback)
{
    m_capturedAudioCallback.store(callback, std::memory_order_release);
}

void CVxStreamingEngine::onCapturedFrame(IVxVideoFrame* frame, std::int64_t streamTime)
{
    CVxComPtr<IVxVideoFrame> previous = VxComRetain(frame);
    {
        const std::lock_guard<std::mutex> lock(m_capturedFrameLock);
        m_latestCapturedFrame.swap(previous);
    }
    if (IVxStreamingCapturedVideoFrameGrabberCallback* callback
        = m_capturedFrameCallback.load(std::memory_order_acquire))
        callback->onCapturedVideoFrame(frame, streamTime);
}

void CVxStreamingEngine::onCapturedAudioSamples(IVxAudioSamples* samples)
{
    if (IVxStreamingCapturedAudioSamplesCallback* callback = m_capturedAudioCallback.load(std::memory_order_acquire))
        callback->onCapturedAudioSamples(samples);
}
