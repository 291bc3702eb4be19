#pragma once

#include "CVxStreamingImageGrabberCallbackBase.h"

#include <QImage>

#include <cstdint>
#include <mutex>

// Keeps the grabbed images, which come on the engine's thread. A deep copy, converted on the test's
// thread: a shared image, or Qt's converting threads, would hand memory between threads in ways
// ThreadSanitizer cannot see.
class CKeepingGrabber : public CVxStreamingImageGrabberCallbackBase {
public:
    void onImageGrabbed(const QImage& image, std::int64_t) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_image = image.copy();
        m_arrived = true;
    }
    bool arrived() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_arrived;
    }
    QImage take()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_arrived = false;
        return m_image.convertToFormat(QImage::Format_RGBA8888);
    }

private:
    mutable std::mutex m_mutex;
    QImage m_image;
    bool m_arrived = false;
};
