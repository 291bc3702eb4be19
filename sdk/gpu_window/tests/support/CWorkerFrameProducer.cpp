/*
 * Owns a worker thread with its own GPU context and frame allocator, and sends all GPU work there
 * through run, which blocks the caller until the work ends or the bounded wait is over. setUp must
 * succeed before makeFrame yields anything; m_ready records that. tearDown undoes setUp on the
 * same worker before the thread quits.
 */
#include "CWorkerFrameProducer.h"

#include "CQelContext.h"
#include "CQelDevice.h"
#include "CQelOglContext.h"
#include "CQelTexture.h"
#include "CVxGpuVideoFrameAllocator.h"
#include "CVxStreamingContext.h"
#include "CVxThread.h"
#include "SQelOglContextInitParams.h"
#include "VxBoundedWait.h"
#include "VxGpuVideoFrameFences.h"
#include "VxPixelFormat.h"
#include "VxRunOnThread.h"

#include <EGL/egl.h>
#include <QOpenGLContext>
#include <QVariant>
#include <QtPlatformHeaders/QEGLNativeContext>

SVxNativeOpenGLContext VxQtGlobalShareContext()
{
    QOpenGLContext* share = QOpenGLContext::globalShareContext();
    // Without a share context the variant stays invalid, fails the conversion test below and leads
    // to the empty result.
    const QVariant handle = share ? share->nativeHandle() : QVariant();
    if (!handle.canConvert<QEGLNativeContext>())
        return {};
    const QEGLNativeContext egl = handle.value<QEGLNativeContext>();
    return { egl.display(), egl.context() };
}

CWorkerFrameProducer::CWorkerFrameProducer(EQtSharing sharing)
    : m_thread(std::make_unique<CVxThread>())
{
    m_thread->setObjectName(CVxString::fromLatin1("frame producer"));
    m_thread->start();
    const SVxNativeOpenGLContext share = sharing == SharesWithQt ? VxQtGlobalShareContext() : SVxNativeOpenGLContext();
    // When sharing with Qt was asked for but Qt has no EGL context to share, setUp is skipped and
    // isReady stays false, so a test cannot run unshared by mistake. SharesNothing goes on with an
    // empty share context.
    if (share.context || sharing == SharesNothing)
        run([this, share] { setUp(share); });
}

CWorkerFrameProducer::~CWorkerFrameProducer()
{
    // Needs the worker's event loop, so it has to come before quit.
    run([this] { tearDown(); });
    m_thread->quit();
    m_thread->wait(kBoundedWaitMs);
}

bool CWorkerFrameProducer::run(std::function<void()> work)
{
    return VxRunOnThread(m_thread.get(), std::move(work));
}

void CWorkerFrameProducer::setUp(const SVxNativeOpenGLContext& qtShare)
{
    auto glContext = std::make_unique<CVxOpenGLContext>(1);
    glContext->setNativeShareContext(qtShare);
    // This and the other early returns leave m_ready false; tearDown copes with whatever part was
    // made.
    if (!glContext->create(false, 0))
        return;
    SQelOglContextInitParams params;
    params.device.reset(CQelDevice::Create(QelDeviceOpenGL));
    params.glContext = glContext.release();
    m_qela.reset(CQelContext::Create(&params, 0));
    if (!m_qela || !m_qela->MakeCurrent())
        return;
    IVxVideoFrameAllocator* allocator = nullptr;
    if (VxCreateGpuVideoFrameAllocator(nullptr, 1u << 26, VxTextureManagerThreadBound, &allocator) != VxResultSuccess)
        return;
    m_allocator.reset(allocator);
    m_ready = true;
}

void CWorkerFrameProducer::tearDown()
{
    // The allocator is shut down while the context is still current on this thread; the context is
    // released and destroyed only afterwards.
    if (m_allocator) {
        m_allocator->Shutdown();
        m_allocator.reset();
    }
    if (m_qela)
        m_qela->DoneCurrent();
    m_qela.reset();
}

CVxComPtr<IVxVideoFrame> CWorkerFrameProducer::makeFrame(
    const QImage& picture, int displayRotation, SVxRational pixelAspect)
{
    // Converted on the calling thread, so the worker only uploads. The row stride is passed along
    // with the bits because it is a property of the image, not derived from the width.
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    CVxComPtr<IVxVideoFrame> made;
    run([&] {
        if (!m_ready)
            return;
        const SVxImagePosition position { unsigned(rgba.width()), unsigned(rgba.height()), 0, 0 };
        IVxVideoFrame* frame = nullptr;
        if (m_allocator->AllocateVideoFrame(
                VxPixelFormatTextureRGBA8, position, pixelAspect, { 1, 1 }, displayRotation, &frame)
            != VxResultSuccess)
            return;
        // Takes over the reference that the allocator handed out. If the worker is not ready or
        // the allocation fails, made stays null and the caller gets a null frame.
        made.reset(frame);
        m_qela->UploadTextureImage(frame->GetTexture(), rgba.constBits(), int(rgba.bytesPerLine()), 0, 0,
            unsigned(rgba.width()), unsigned(rgba.height()), 0, 0);
        // Has to follow the upload, so that the fence covers the pixels.
        FenceGpuVideoFrames(frame);
    });
    return made;
}

void CWorkerFrameProducer::waitForFrameAndLogGLErrors(IVxVideoFrame* frame)
{
    run([&] {
        if (!m_ready)
            return;
        WaitGpuVideoFrame(frame);
        static_cast<CQelOglContext*>(m_qela.get())->FlushGLErrors(false);
    });
}

void CWorkerFrameProducer::deliver(
    CVxStreamingContext* context, IVxVideoFrame* frame, std::int64_t streamTime, std::uint32_t liveWindowId)
{
    // The lambda copies the raw pointers and adds no reference, so the caller must hold the frame
    // during the call, as VxPresentFrame does.
    run([=] { context->deliverVideoFrame(frame, streamTime, std::int32_t(liveWindowId), nullptr); });
}
