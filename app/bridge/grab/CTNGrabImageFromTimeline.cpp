#include "CTNGrabImageFromTimeline.h"

#include "CTNEngineManager.h"

#include <QCoreApplication>

CTNGrabImageFromTimeline::CTNGrabImageFromTimeline()
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    bridge->setImageGrabberCallback(this);
    m_bridge = bridge;
}

CTNGrabImageFromTimeline::~CTNGrabImageFromTimeline() = default;

void CTNGrabImageFromTimeline::onImageGrabbed(const QImage& image, std::int64_t timestamp)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    // The posted call keeps this object alive until it has run.
    addRef();
    QMetaObject::invokeMethod(
        application,
        [self = CVxRefPtr<CTNGrabImageFromTimeline>(this), image, timestamp] { self->deliver(image, timestamp); },
        Qt::QueuedConnection);
}

void CTNGrabImageFromTimeline::deliver(const QImage& image, std::int64_t timestamp)
{
    if (m_bridge)
        m_bridge->onImageGrabbed(image, timestamp);
}
