// The synchroniser's own GPU context: made on its thread at the first frame from parameters whose
// OpenGL context shares Qt's objects, and made again from the same context when the first try fails.
#include "CVxVideoFrameSynchronizerQELA.h"
#include "CQelDevice.h"
#include "CTestLiveWindowWidget.h"
#include "CTestVideoFrame.h"
#include "CVxOpenGLContext.h"
#include "CVxThread.h"
#include "CVxVideoFrameSynchronizerVideoFrameEvent.h"
#include "IVxLiveWindowContainer.h"
#include "LiveWindowPlaybackTest.h"
#include "VxRunOnThread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <GL/gl.h>

namespace {

// A texture made in Qt's share group, from a context of Qt's own.
class CQtTexture {
public:
    CQtTexture()
    {
        // Sharing is fixed when a context is created, so the share context must be set before
        // create().
        m_context.setShareContext(QOpenGLContext::globalShareContext());
        m_context.create();
        // The surface takes the format the context really got, since a context can be made current
        // only on a surface of a compatible format.
        m_surface.setFormat(m_context.format());
        m_surface.create();
        m_context.makeCurrent(&m_surface);
        QOpenGLFunctions* gl = m_context.functions();
        gl->glGenTextures(1, &m_name);
        // A name from glGenTextures becomes a texture only when it is first bound; without this
        // line glIsTexture would say no even in a context that shares.
        gl->glBindTexture(GL_TEXTURE_2D, m_name);
        const unsigned char texel[4] = { 1, 2, 3, 4 };
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        // Completes the texture's creation before a context on another thread asks for it.
        gl->glFinish();
    }
    // Another context may have become current since the constructor, and the name must be deleted
    // in the group it belongs to. The context is let go of before the members are destroyed, the
    // surface first.
    ~CQtTexture()
    {
        m_context.makeCurrent(&m_surface);
        m_context.functions()->glDeleteTextures(1, &m_name);
        m_context.doneCurrent();
    }
    GLuint name() const { return m_name; }

private:
    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
    GLuint m_name = 0;
};

class CVxVideoFrameSynchronizerQELATest : public LiveWindowPlaybackTest { };

TEST_F(CVxVideoFrameSynchronizerQELATest, ItsContextLivesOnItsThreadAndSharesQtsObjects)
{
    // The first frame is what makes the synchroniser create its context, so nothing could be
    // looked up before it.
    ASSERT_TRUE(present(VxQuarterPicture(16, 16), 40000));
    auto* synchronizer = dynamic_cast<CVxVideoFrameSynchronizerQELA*>(context->getFrameSynchronizer());
    ASSERT_NE(synchronizer, nullptr);
    const CQtTexture texture;
    CVxString threadName;
    bool current = false;
    GLboolean seen = GL_FALSE;
    // The current context is a property of each thread, so all three questions have to be asked on
    // the synchroniser's own. The call returns after the lambda has run, which lets it write to
    // locals. The texture's name is known there only if the context is in Qt's share group.
    ASSERT_TRUE(VxRunOnThread(synchronizer->thread(), [&] {
        threadName = CVxThread::currentThread()->objectName();
        current = CVxOpenGLContext::currentContext() != nullptr;
        seen = glIsTexture(texture.name());
    }));
    EXPECT_EQ(threadName, CVxString::fromLatin1("live window handler"));
    EXPECT_TRUE(current);
    EXPECT_EQ(seen, GL_TRUE);
}

// Sets up a live window attached to a timeline but leaves the synchroniser to the test, which can
// then choose its parameters and the moment its context becomes usable.
class CVxVideoFrameSynchronizerRetryTest : public LiveWindowTest {
protected:
    void SetUp() override
    {
        LiveWindowTest::SetUp();
        makeContext();
        timeline = makeTimeline();
        ASSERT_TRUE(context->attachLiveWindow(timeline.get(), &widget));
        thread.setObjectName(CVxString::fromLatin1("synchronizer under test"));
        thread.start();
    }
    void TearDown() override
    {
        // The synchroniser lives on the thread, so it is handed to that thread for deletion
        // instead of being destroyed here. This comes before quit(), while the thread still
        // handles events.
        if (synchronizer)
            synchronizer.release()->deleteLater();
        thread.quit();
        // The thread must have ended before the context and the members it may use go away.
        thread.wait(CVxThread::WaitForever);
        if (context)
            context->disconnectLiveWindow(&widget);
        LiveWindowTest::TearDown();
    }
    // Posts the frame event and waits until the synchroniser's thread handled it.
    void handOver(std::uint32_t id)
    {
        CVxObject::postEvent(synchronizer.get(), new CVxVideoFrameSynchronizerVideoFrameEvent(id));
        // The empty function queues behind the event on the same thread, so its return means that
        // the event has been handled.
        ASSERT_TRUE(VxRunOnThread(&thread, [] {}));
    }

    CTestLiveWindowWidget widget;
    CVxRefPtr<CVxProjTimeline> timeline;
    CVxThread thread;
    std::unique_ptr<CVxVideoFrameSynchronizerQELA> synchronizer;
};

TEST_F(CVxVideoFrameSynchronizerRetryTest, AFailedFirstContextIsMadeAgainFromTheSameSharedContext)
{
    // Made on the GUI thread and left there: the synchroniser's thread cannot make it current yet.
    auto glContext = std::make_unique<CVxOpenGLContext>(1);
    glContext->setNativeShareContext(VxQtGlobalShareContext());
    ASSERT_TRUE(glContext->create(false, 0));
    // The ownership goes on to the parameters and with them to the synchroniser; this plain
    // pointer stays to move the context later and to recognise it.
    CVxOpenGLContext* shared = glContext.get();
    auto params = std::make_unique<SQelOglContextInitParams>();
    params->device.reset(CQelDevice::Create(QelDeviceOpenGL));
    params->glContext = glContext.release();
    synchronizer = std::make_unique<CVxVideoFrameSynchronizerQELA>(context, std::move(params));
    synchronizer->moveToThread(&thread);

    STestFrameShape shape;
    shape.memoryLocation = VxMemoryLocationHost;
    const CVxComPtr<IVxVideoFrame> frame = CTestVideoFrame::create(shape);
    const std::uint32_t id = context->findTimelineInfo(timeline.get())->liveWindow->id();
    // Delivery only stores the frame with the live window. The event posted by handOver makes the
    // synchroniser fetch it by the window's id.
    context->deliverVideoFrame(frame.get(), 40000, std::int32_t(id), nullptr);
    handOver(id);
    // A frame passed on would reach the widget through this thread's events, so they are run
    // before the count of zero can prove anything.
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.framesShown(), 0);

    // An object can be moved only from the thread it lives on, here the GUI thread. The frame is
    // not delivered a second time: the one from the failed try must still be waiting.
    shared->moveToThread(&thread);
    handOver(id);
    ASSERT_TRUE(VxPumpUntil([&] { return widget.framesShown() == 1; }));
    EXPECT_EQ(widget.streamTime(), 40000);
    CVxOpenGLContext* current = nullptr;
    ASSERT_TRUE(VxRunOnThread(&thread, [&] { current = CVxOpenGLContext::currentContext(); }));
    // The very context from the parameters is in use, not a replacement made after the failure.
    EXPECT_EQ(current, shared);
}

} // namespace
