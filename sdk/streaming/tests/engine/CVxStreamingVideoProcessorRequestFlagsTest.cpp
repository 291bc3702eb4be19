// What the request flags of an output frame ask of the engine's video processor, on llvmpipe: the
// placed source frames for the grabber, host copies and raw frames for the effects that read
// detection results, the placed frame attached to the output; and what its reclaim flags release.
#include "../graph/GraphTesting.h"
#include "VideoProcessorTesting.h"

#include "CQelContext.h"
#include "CQelTexture.h"
#include "CVxBaseEffectContext.h"
#include "CVxStreamingVideoProcessor.h"
#include "IVxCustomGpuVideoEffectContext.h"
#include "IVxARSceneContext.h"
#include "IVxDetectionDataConsumer.h"
#include "VxBuiltinEffects.h"
#include "VxStreamingComponentEvents.h"
#include "VxTestHostFrame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

namespace {

// What the processor's thread handed to a detection consumer, as the test reads it.
struct SDetectionSeen {
    int calls = 0;
    bool hasFrame = false;
    IVxVideoFrame* frame = nullptr;
    int memoryLocation = -1;
    std::int32_t pixelFormat = -1;
    std::int64_t timestamp = -1;
    CVxVariant orientation;
    SRgba firstPixel {};
};

// The effect object of a consumer filter, answering the interface of one effect name: a "custom
// gpu" context takes the results as its user object, an "ar scene" context as its detection frame.
// Written on the processor's thread, read by the test.
class CDetectionRecorder : public CVxBaseEffectContext,
                           public IVxDetectionDataConsumer,
                           public IVxCustomGpuVideoEffectContext,
                           public IVxARSceneContext {
public:
    explicit CDetectionRecorder(const IID& iid)
        : CVxBaseEffectContext(nullptr)
        , m_iid(iid)
    {
    }

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, m_iid) && VxIsEqualIID(iid, IID_IVxCustomGpuVideoEffectContext))
            return VxGetInterface(static_cast<IVxCustomGpuVideoEffectContext*>(this), out);
        if (VxIsEqualIID(iid, m_iid) && VxIsEqualIID(iid, IID_IVxARSceneContext))
            return VxGetInterface(static_cast<IVxARSceneContext*>(this), out);
        if (VxIsEqualIID(iid, m_iid))
            return VxGetInterface(static_cast<IVxDetectionDataConsumer*>(this), out);
        return CVxBaseEffectContext::nonDelegatingQueryInterface(iid, out);
    }
    void SetRenderer(IVxCustomVideoEffectRenderer*) override { }
    void GetRenderer(IVxCustomVideoEffectRenderer** out) override
    {
        if (out)
            *out = nullptr;
    }
    void SetUserObject(IUnknown* object) override { SetDetectionData(object); }
    void SetDetectionFrame(IVxVideoFrame* frame) override { SetDetectionData(frame); }
    void SetDetectionFlags(std::int32_t) override { }
    void SetStatusListener(IUnknown*) override { }
    void RequestDetectorSwitch5() override { }
    void RequestSkinColorUpdate() override { }
    void SetDetectorSwitch6(bool) override { }
    void SetDetectorSwitch7(bool) override { }
    void Refresh(std::int32_t) override { }
    void SetDetectorFloatSetting(float) override { }
    void SetDetectorIntSetting(std::int32_t) override { }
    bool IsCapabilitySupported(std::int32_t) override { return false; }

    void SetDetectionData(IUnknown* data) override
    {
        SDetectionSeen seen;
        IVxVideoFrame* frame = nullptr;
        if (data && data->QueryInterface(IID_IVxVideoFrame, reinterpret_cast<void**>(&frame)) >= 0 && frame) {
            const CVxComPtr<IVxVideoFrame> held(frame);
            seen.hasFrame = true;
            seen.frame = frame;
            seen.memoryLocation = frame->GetMemoryLocation();
            seen.pixelFormat = frame->GetPixelFormat();
            seen.timestamp = frame->GetStreamTime();
            seen.orientation = frame->GetProperty("phys-orient");
            if (seen.pixelFormat == VxPixelFormatRGBA) {
                const SVxImagePlanes planes = VxTestFramePlanes(frame);
                seen.firstPixel = { planes.data[0][0], planes.data[0][1], planes.data[0][2], planes.data[0][3] };
            }
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        seen.calls = m_seen.calls + 1;
        m_seen = seen;
    }

    SDetectionSeen seen() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }

private:
    const IID m_iid;
    mutable std::mutex m_mutex;
    SDetectionSeen m_seen;
};

// Notes, for each frame the engine shows, the first pixel of the placed source frame attached to
// it, read on the thread that delivers it, where the frame's GPU context is current.
class CAttachmentNotingCallback : public CRecordingEngineCallback {
public:
    void deliverVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime, std::int32_t liveWindowId,
        const SVxPresentedFrameInfo* info) override
    {
        std::optional<SRgba> attached;
        IUnknown* object = nullptr;
        if (frame && frame->GetAttachedObject(kVxPositionedSourceFrameIID, &object) == VxResultSuccess && object) {
            const CVxComPtr<IUnknown> held(object);
            IVxVideoFrame* placed = nullptr;
            if (object->QueryInterface(IID_IVxVideoFrame, reinterpret_cast<void**>(&placed)) >= 0 && placed) {
                const CVxComPtr<IVxVideoFrame> heldPlaced(placed);
                attached = firstPixelOf(placed);
            }
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_attached.push_back(attached);
        }
        CRecordingEngineCallback::deliverVideoFrame(frame, streamTime, liveWindowId, info);
    }

    std::vector<std::optional<SRgba>> attached() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_attached;
    }

private:
    static SRgba firstPixelOf(IVxVideoFrame* frame)
    {
        CQelTexture* texture = frame->GetTexture();
        std::uint8_t bytes[4] = { 0, 0, 0, 0 };
        if (texture)
            CQelContext::GetCurrent()->DownloadTextureImage(texture, bytes, 4, 0, 0, 1, 1, 0, 0);
        return { bytes[0], bytes[1], bytes[2], bytes[3] };
    }

    mutable std::mutex m_mutex;
    std::vector<std::optional<SRgba>> m_attached;
};

// A stand-in whose cached resources the processor releases, which the test counts.
class CReleaseCountingEffect : public CStandInEffect {
public:
    using CStandInEffect::CStandInEffect;

    std::atomic<int> cacheReleases { 0 };

protected:
    void ReleaseCachedResources() override
    {
        ++cacheReleases;
        CStandInEffect::ReleaseCachedResources();
    }
};

// Paints the whole output in one colour with the context current on the calling thread.
CStandInEffect::CDraw paintWith(SRgba colour)
{
    return
        [colour](IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame* output, IVxEffectSettings*, IVxEffectContext*) {
            SVxImagePosition position {};
            output->GetImagePosition(&position);
            std::vector<std::uint8_t> bytes;
            for (unsigned i = 0; i < position.width * position.height; ++i)
                bytes.insert(bytes.end(), colour.begin(), colour.end());
            CQelContext::GetCurrent()->UploadTextureImage(output->GetTexture(), bytes.data(), int(position.width) * 4,
                0, 0, position.width, position.height, 0, 0);
        };
}

class VideoProcessorRequestFlagsTest : public VideoProcessorTest {
protected:
    // The processor's effects: the test's stand-ins by name, the built-in ones otherwise.
    void makeEngineWithStandIns()
    {
        makeProcessorEngine(0, [this](const CVxByteArray& name, IVxVideoEffectResourceManager* manager) {
            const auto found = m_draws.find(name.constData());
            if (found == m_draws.end()) {
                IVxVideoEffect* made = nullptr;
                CreateBuiltinVideoEffect(name.constData(), manager, 0, &made);
                return CVxComPtr<IVxVideoEffect>(made);
            }
            auto* effect = new CReleaseCountingEffect(found->second);
            const auto descriptor = CTestEffectDescriptor::create(name.constData(), StandInShape());
            effect->InitEffect(descriptor.get(), manager, 0);
            standIns[name.constData()] = effect;
            return CVxComPtr<IVxVideoEffect>(effect->videoEffect());
        });
    }
    void addStandIn(const std::string& name, CStandInEffect::CDraw draw) { m_draws[name] = std::move(draw); }

    // A grab when grab is set: its output goes where a playback's would, as no bit 0x1 is set.
    void submitRequest(std::int64_t number, std::int64_t time, std::int32_t flags, bool grab)
    {
        std::unique_ptr<SVxStreamingOperation> made = mainRequest(number, time, flags);
        made->grab = grab;
        submit(std::move(made));
    }
    // The clip's one filter, under the effect name, with the object.
    void filterClip(const char* effect, IVxEffectContext* object = nullptr)
    {
        SFakeItem filter;
        filter.id = 1;
        filter.name = effect;
        filter.outPoint = 4 * kSecond;
        filter.context = CVxComPtr<IVxEffectContext>(object);
        if (object)
            object->AddRef();
        clips[0].videoFilters = { filter };
    }

    // Made on the processor's thread; the cache keeps them alive.
    std::map<std::string, CReleaseCountingEffect*> standIns;

private:
    std::map<std::string, CStandInEffect::CDraw> m_draws;
};

} // namespace

TEST_F(VideoProcessorRequestFlagsTest, PlacedSourceFramesGoToTheGrabberOnlyOutsideAGrab)
{
    struct SCase {
        const char* name;
        bool grab;
        std::vector<SRgba> grabbed;
    };
    const SCase cases[] = {
        { "a playback's frame", false, { kBlue, kRed } },
        { "a grab", true, {} },
    };
    makeProcessorEngine();
    startSeeking(fadeCut());
    std::int64_t number = 0;
    std::size_t delivered = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingGrabber asking;
        engine->setImageGrabberCallback(&asking);
        submitRequest(++number, 2 * kSecond, VxOperationGrabSources, c.grab);
        // Each as placed, in the order they come.
        feed(solidFrame(32, 24, kBlue).get(), number, 2 * kSecond, 1);
        feed(solidFrame(32, 24, kRed).get(), number, 2 * kSecond, 0);
        ASSERT_TRUE(waitForDeliveries(++delivered));
        engine->setImageGrabberCallback(&grabber);
        const std::vector<SGrabbedFrame> grabs = asking.grabs();
        ASSERT_EQ(grabs.size(), c.grabbed.size());
        for (std::size_t i = 0; i < grabs.size(); ++i) {
            EXPECT_EQ(grabs[i].width, 32);
            EXPECT_EQ(grabs[i].time, 2 * kSecond);
            expectSolid(grabs[i], c.grabbed[i], 1);
        }
    }
}

// The effects that read detection results get a host copy of the placed frame or the raw host
// frame with its orientation, each asked for by the bit that applies to the kind of graph.
TEST_F(VideoProcessorRequestFlagsTest, ConsumersGetTheCopyOrTheRawFrameTheirGraphAsksFor)
{
    enum EHanded { kNothing, kHostCopy, kRawFrame };
    struct SCase {
        const char* name;
        const char* consumer;
        const IID* iid;
        bool grab;
        std::int32_t flags;
        EHanded handed;
    };
    const SCase cases[] = {
        { "a playback's copy", "segmentation", &IID_IVxSegmentationDetectionData, false, 0x20, kHostCopy },
        { "a grab's copy", "segmentation", &IID_IVxSegmentationDetectionData, true, 0x10, kHostCopy },
        { "a grab's bit outside a grab", "segmentation", &IID_IVxSegmentationDetectionData, false, 0x10, kNothing },
        { "a playback's bit in a grab", "segmentation", &IID_IVxSegmentationDetectionData, true, 0x20, kNothing },
        { "a playback's raw frame", "segmentation", &IID_IVxSegmentationDetectionData, false, 0x800, kRawFrame },
        { "a grab's raw frame", "segmentation", &IID_IVxSegmentationDetectionData, true, 0x100, kRawFrame },
        { "a playback's raw bit in a grab", "segmentation", &IID_IVxSegmentationDetectionData, true, 0x800, kNothing },
        { "the raw frame before a copy", "segmentation", &IID_IVxSegmentationDetectionData, false, 0x820, kRawFrame },
        { "a custom GPU effect's copy", "custom gpu", &IID_IVxCustomGpuVideoEffectContext, false, 0x20, kHostCopy },
        { "a graph renderer's raw frame", "graph renderer", &IID_IVxGraphRendererDetectionData, false, 0x800,
            kRawFrame },
        { "an AR scene's raw frame", "ar scene", &IID_IVxARSceneContext, false, 0x800, kRawFrame },
    };
    for (const SCase& c : cases)
        addStandIn(c.consumer, paintWith(kGreen));
    makeEngineWithStandIns();
    startSeeking(oneClip());
    std::int64_t number = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxComPtr<CDetectionRecorder> consumer(new CDetectionRecorder(*c.iid));
        filterClip(c.consumer, consumer.get());
        const std::int64_t time = number * kSecond / 25;
        submitRequest(++number, time, c.flags, c.grab);
        // Upright on the screen after a quarter turn.
        const CVxComPtr<IVxVideoFrame> frame = solidFrame(48, 64, kRed);
        frame->SetDisplayRotation(1);
        feed(frame.get(), number, time);
        ASSERT_TRUE(waitForDeliveries(std::size_t(number)));

        const SDetectionSeen seen = consumer->seen();
        EXPECT_EQ(seen.calls, 1);
        ASSERT_EQ(seen.hasFrame, c.handed != kNothing);
        if (c.handed == kRawFrame) {
            EXPECT_EQ(seen.frame, frame.get());
            EXPECT_EQ(seen.orientation.toInt(), 90);
            continue;
        }
        if (c.handed == kHostCopy) {
            EXPECT_NE(seen.frame, frame.get());
            EXPECT_EQ(seen.memoryLocation, VxMemoryLocationHost);
            EXPECT_EQ(seen.pixelFormat, VxPixelFormatRGBA);
            EXPECT_EQ(seen.timestamp, time);
            EXPECT_EQ(seen.firstPixel, kRed);
        }
    }
}

// Outside a grab, bit 0x100 attaches the placed source frame to the output, where a recording of
// the source frames finds it; the output of a bare source is that frame itself and holds nothing.
TEST_F(VideoProcessorRequestFlagsTest, ThePlacedFrameIsAttachedToTheOutputWhenAsked)
{
    struct SCase {
        const char* name;
        bool filtered;
        bool grab;
        std::int32_t flags;
        bool attached;
    };
    const SCase cases[] = {
        { "asked for", true, false, 0x100, true },
        { "not asked for", true, false, 0, false },
        { "in a grab, where the bit asks for the raw frame", true, true, 0x100, false },
        { "a bare source", false, false, 0x100, false },
    };
    addStandIn("paint", paintWith(kGreen));
    makeEngineWithStandIns();
    CAttachmentNotingCallback noting;
    engine->setEngineCallback(&noting);
    startSeeking(oneClip());
    std::int64_t number = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.filtered)
            filterClip("paint");
        else
            clips[0].videoFilters.clear();
        submitRequest(++number, 0, c.flags, c.grab);
        feed(solidFrame(64, 48, kRed).get(), number, 0);
        ASSERT_TRUE(pumpUntil([&] { return noting.attached().size() >= std::size_t(number); }));
        const std::optional<SRgba> attached = noting.attached().back();
        ASSERT_EQ(attached.has_value(), c.attached);
        if (c.attached) {
            EXPECT_EQ(*attached, kRed);
        }
    }
    engine->setEngineCallback(&callback);
}

// Bit 0x4 of a reclaim releases what the cached effects can make again, bit 0x1 the pooled frames;
// the processor renders as before either way.
TEST_F(VideoProcessorRequestFlagsTest, AReclaimReleasesWhatItsFlagsNameAndRenderingGoesOn)
{
    struct SCase {
        std::int32_t flags;
        int cacheReleases;
    };
    const SCase cases[] = { { 0x4, 1 }, { 0x1, 0 }, { 0x5, 1 }, { 0, 0 } };
    addStandIn("paint", paintWith(kGreen));
    makeEngineWithStandIns();
    filterClip("paint");
    startSeeking(oneClip());
    std::int64_t number = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.flags);
        submit(mainRequest(++number, 0, VxOperationGrabOutput));
        feed(solidFrame(64, 48, kRed).get(), number, 0);
        ASSERT_TRUE(grabber.waitForGrabs(std::size_t(number)));
        CReleaseCountingEffect* paint = standIns["paint"];
        ASSERT_NE(paint, nullptr);
        const int before = paint->cacheReleases;
        engine->reclaimComponent(engine->videoProcessor(), c.flags, false);
        EXPECT_EQ(paint->cacheReleases - before, c.cacheReleases);
        expectSolid(grabber.grabs().back(), kGreen, 1);
    }
    // Frames are drawn afresh after the last reclaim too.
    submit(mainRequest(++number, 0, VxOperationGrabOutput));
    feed(solidFrame(64, 48, kRed).get(), number, 0);
    ASSERT_TRUE(grabber.waitForGrabs(std::size_t(number)));
    expectSolid(grabber.grabs().back(), kGreen, 1);
}
