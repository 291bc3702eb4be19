/*
 * Checks how CPluxVideoFrame shows a host frame to a plug-in as a property set, and how the
 * plug-in's holds on it are counted. The fixture declares two pins on a descriptor, makes an
 * instance from it and wraps test frames for the "Source" pin. Values are read back through the
 * same property functions a plug-in would call. The last two tests take frames with
 * pluxGetPinFrame and give them back with pluxReleasePinFrame, before and after the instance has
 * gone.
 */
#include "CPluxVideoEffectInstance.h"
#include "PluxTestHost.h"
#include "VxPixelFormat.h"
#include "VxPluxHostSuites.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

std::vector<std::int32_t> ints(PluxPropertySetHandle set, std::int32_t id, std::int32_t count)
{
    // Filled with -1, so slots the call did not write stand out in the comparison. A failed read
    // is reported with its property id, and the caller still gets count values.
    std::vector<std::int32_t> values(std::size_t(count), -1);
    EXPECT_EQ(pluxGetIntPropertyArray(set, id, count, values.data()), kPluxResultOk) << id;
    return values;
}

class CPluxVideoFrameTest : public PluxHostTest {
protected:
    void SetUp() override
    {
        PluxHostTest::SetUp();
        // The pins have to be declared before the instance is made, since the instance builds its
        // own pins from the descriptor.
        m_descriptor->definePin("Source", 1);
        m_descriptor->definePin("Output", 0);
        m_instance.reset(new CPluxVideoEffectInstance(m_descriptor.get(), kPluxRenderContextOpenGL, nullptr));
        m_pin = m_instance->pinByName(CVxByteArray("Source"));
    }

    CVxRefPtr<CPluxVideoFrame> wrap(int format, int location, SVxImagePosition position, std::uint64_t texture = 0)
    {
        CVxComPtr<CPluxTestFrame> frame(new CPluxTestFrame(format, location, position, texture));
        // Holds the frame of the latest call only; a second wrap() in a test replaces it.
        m_frame = frame;
        return CVxRefPtr<CPluxVideoFrame>(new CPluxVideoFrame(m_pin, frame.get(), kPluxRenderContextOpenGL));
    }

    CVxRefPtr<CPluxVideoEffectDescriptor> m_descriptor { new CPluxVideoEffectDescriptor(nullptr, CVxString()) };
    CVxRefPtr<CPluxVideoEffectInstance> m_instance;
    // Borrowed from m_instance, so it dangles once that is reset.
    CPluxVideoEffectPinInstance* m_pin = nullptr;
    CVxComPtr<CPluxTestFrame> m_frame;
};

TEST_F(CPluxVideoFrameTest, AGpuFrameShowsItsTextureAndOrientation)
{
    // An invalid variant means that the property is not set at all. A missing target and a target
    // of 0 both fall back to 3553, while another value is passed on.
    const struct {
        int format;
        CVxVariant target;
        bool upsideDown;
        std::int32_t pixelFormat;
        std::int32_t expectedTarget;
    } cases[] = {
        { VxPixelFormatTextureRGBA16F, CVxVariant(), false, kPluxPixelFormatRGBA16F, 3553 },
        { VxPixelFormatTextureRGBA8, CVxVariant(0x84F5), true, kPluxPixelFormatRGBA8, 0x84F5 },
        { VxPixelFormatTextureRGBA8, CVxVariant(0), true, kPluxPixelFormatRGBA8, 3553 },
        { VxPixelFormatRGBA, CVxVariant(), false, kPluxPixelFormatRGB24, 3553 },
    };
    for (const auto& c : cases) {
        CVxComPtr<CPluxTestFrame> sdkFrame(new CPluxTestFrame(c.format, VxMemoryLocationGpu, { 64, 32, 0, 0 }, 17));
        if (c.target.isValid())
            sdkFrame->SetProperty("ogl-tex-target", c.target);
        // Given as a bool, but the plug-in reads it as the integer 1 or 0.
        sdkFrame->SetProperty("ogl-tex-upside-down", CVxVariant(c.upsideDown));
        CVxRefPtr<CPluxVideoFrame> frame(new CPluxVideoFrame(m_pin, sdkFrame.get(), kPluxRenderContextOpenGL));
        PluxPropertySetHandle set = frame->properties()->handle();
        EXPECT_THAT(ints(set, kPluxPropFramePixelFormat, 1), ElementsAre(c.pixelFormat));
        EXPECT_THAT(ints(set, kPluxPropFrameLocation, 1), ElementsAre(1));
        EXPECT_THAT(ints(set, kPluxPropFrameTexture, 1), ElementsAre(17));
        EXPECT_THAT(ints(set, kPluxPropFrameTextureTarget, 1), ElementsAre(c.expectedTarget));
        EXPECT_THAT(ints(set, kPluxPropFrameUpsideDown, 1), ElementsAre(c.upsideDown ? 1 : 0));
        EXPECT_THAT(ints(set, kPluxPropFrameReserved, 1), ElementsAre(0));
    }
}

TEST_F(CPluxVideoFrameTest, AHostFrameShowsItsPlanesAndRectangle)
{
    CVxRefPtr<CPluxVideoFrame> frame = wrap(VxPixelFormatYUV420P, VxMemoryLocationHost, { 1920, 1080, 0, 0 });
    // Three bytes that merely lend distinct addresses to the planes; there is no picture behind
    // them.
    std::uint8_t bytes[3] = {};
    m_frame->planes = SVxImagePlanes { { &bytes[0], &bytes[1], &bytes[2], nullptr }, { 1920, 960, 960, 0 } };
    // Wrapped again, because the first wrapper was made before the frame had its planes.
    frame.reset(new CPluxVideoFrame(m_pin, m_frame.get(), kPluxRenderContextOpenGL));
    PluxPropertySetHandle set = frame->properties()->handle();
    EXPECT_THAT(ints(set, kPluxPropFramePixelFormat, 1), ElementsAre(kPluxPixelFormatYUV420P));
    EXPECT_THAT(ints(set, kPluxPropFrameLocation, 1), ElementsAre(0));
    // The rectangle is centred on the position: 1920 / 2 = 960 and 1080 / 2 = 540 to each side of
    // 0, 0.
    EXPECT_THAT(ints(set, kPluxPropFrameRect, 4), ElementsAre(-960, -540, 960, 540));
    EXPECT_THAT(ints(set, kPluxPropFramePitches, 3), ElementsAre(1920, 960, 960));
    void* planes[3] = {};
    EXPECT_EQ(pluxGetPointerPropertyArray(set, kPluxPropFramePlanes, 3, planes), kPluxResultOk);
    EXPECT_THAT(planes, ElementsAre(&bytes[0], &bytes[1], &bytes[2]));
    std::int32_t count = 0;
    EXPECT_EQ(pluxGetPropertyCount(set, kPluxPropFramePlanes, &count), kPluxResultOk);
    // The host's structure has four slots, but only the three in use are shown.
    EXPECT_EQ(count, 3);

    CVxRefPtr<CPluxVideoFrame> bgra = wrap(VxPixelFormatBGRA, VxMemoryLocationHost, { 5, 3, 10, -4 });
    PluxPropertySetHandle other = bgra->properties()->handle();
    // A host frame in BGRA is announced under the RGBA8 format, with a single plane.
    EXPECT_THAT(ints(other, kPluxPropFramePixelFormat, 1), ElementsAre(kPluxPixelFormatRGBA8));
    EXPECT_EQ(pluxGetPropertyCount(other, kPluxPropFramePitches, &count), kPluxResultOk);
    EXPECT_EQ(count, 1);
    // Half sizes are rounded away from zero: 10 - 2.5 = 7.5 gives 8 and -4 - 1.5 = -5.5 gives -6.
    // The far edges 12.5 and -2.5 give 13 and -3, so the size stays 5 by 3.
    EXPECT_THAT(ints(other, kPluxPropFrameRect, 4), ElementsAre(8, -6, 13, -3));
}

TEST_F(CPluxVideoFrameTest, OnlyTheOrientationIsWritable)
{
    CVxRefPtr<CPluxVideoFrame> frame = wrap(VxPixelFormatTextureRGBA8, VxMemoryLocationGpu, { 4, 4, 0, 0 });
    PluxPropertySetHandle set = frame->properties()->handle();
    // The plug-in needs this one to say which way up it drew its output; a write to another
    // property is refused and logged.
    EXPECT_EQ(pluxSetIntProperty(set, kPluxPropFrameUpsideDown, 0, 1), kPluxResultOk);
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(pluxSetIntProperty(set, kPluxPropFrameTexture, 0, 9), 3); }),
        "Set property 6008: read only property!\n");
}

// Holds pair with gives-back; what is left after a render is reported, and a give-back beyond what
// the plug-in holds drops nothing, so the pin's frame stays alive.
TEST_F(CPluxVideoFrameTest, FramesThePluginHoldsAreCountedPerInstance)
{
    CVxRefPtr<CPluxVideoFrame> frame = wrap(VxPixelFormatTextureRGBA8, VxMemoryLocationGpu, { 4, 4, 0, 0 });
    m_pin->setFrame(frame.get());
    PluxObjectHandle pin = m_pin->handle();
    PluxPropertySetHandle first = nullptr;
    PluxPropertySetHandle second = nullptr;
    ASSERT_EQ(pluxGetPinFrame(pin, &first), kPluxResultOk);
    // The second call gives the plug-in another hold on the same frame, so two releases are due.
    ASSERT_EQ(pluxGetPinFrame(pin, &second), kPluxResultOk);
    EXPECT_EQ(first, frame->properties()->handle());
    EXPECT_EQ(pluxReleasePinFrame(first), kPluxResultOk);
    EXPECT_EQ(pluxReleasePinFrame(second), kPluxResultOk);
    EXPECT_EQ(debugOutputOf([&] { m_instance->checkFrameLeaks(); }), "");

    // Both holds are already returned, so this third release must be refused without taking a
    // reference from the pin.
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(pluxReleasePinFrame(first), kPluxResultBadHandle); }),
        "Try to unregister a non-exist pin video frame!\n");

    ASSERT_EQ(pluxGetPinFrame(pin, &first), kPluxResultOk);
    ASSERT_EQ(pluxGetPinFrame(pin, &second), kPluxResultOk);
    EXPECT_EQ(pluxReleasePinFrame(first), kPluxResultOk);
    // The report leaves the count as it is, which is why the late release below still succeeds.
    EXPECT_EQ(debugOutputOf([&] { m_instance->checkFrameLeaks(); }), "Pin video frame leaked!\n");
    // The plug-in may still give back what it kept, once.
    EXPECT_EQ(pluxReleasePinFrame(second), kPluxResultOk);
    EXPECT_EQ(pluxReleasePinFrame(second), kPluxResultBadHandle);
    m_pin->setFrame(nullptr);
    // With the pin emptied, the test's own reference must be the last; a lost or surplus release
    // above would show here.
    EXPECT_TRUE(frame->hasOneHolder());

    PluxPropertySetHandle none = nullptr;
    // The pin has no frame now, so the call fails and the handle stays null.
    EXPECT_EQ(pluxGetPinFrame(pin, &none), kPluxResultFailed);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(pluxReleasePinFrame(none), kPluxResultBadHandle);
    EXPECT_EQ(debugOutputOf([&] {
        // A pin's property set is a valid handle of the wrong kind; it has to be told apart from a
        // frame and refused.
        EXPECT_EQ(pluxReleasePinFrame(m_descriptor->pins()[0]->properties()->handle()), kPluxResultBadHandle);
    }),
        "Try to release a non video frame object!\n");
}

TEST_F(CPluxVideoFrameTest, AFrameKeptPastItsInstanceCanStillBeGivenBack)
{
    CVxRefPtr<CPluxVideoFrame> frame = wrap(VxPixelFormatTextureRGBA8, VxMemoryLocationGpu, { 4, 4, 0, 0 });
    m_pin->setFrame(frame.get());
    PluxPropertySetHandle kept = nullptr;
    ASSERT_EQ(pluxGetPinFrame(m_pin->handle(), &kept), kPluxResultOk);
    // The pin lets go of the frame, but the plug-in's hold keeps its count.
    m_pin->setFrame(nullptr);
    // The instance checks for leaks as it is destroyed. m_pin dangles from here on and must not be
    // used again.
    EXPECT_EQ(debugOutputOf([&] { m_instance.reset(); }), "Pin video frame leaked!\n");
    // The frame outlives the instance, so its link to the pin has to be cleared rather than left
    // dangling.
    EXPECT_EQ(frame->pinInstance(), nullptr);
    // The record of holds went with the instance. The handle is still recognized as a frame, but
    // the release is refused and the reference count is not lowered.
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(pluxReleasePinFrame(kept), kPluxResultBadHandle); }),
        "Try to unregister a non-exist pin video frame!\n");
    // The count the plug-in kept is its own; the test gives it back for it.
    frame->release();
    EXPECT_TRUE(frame->hasOneHolder());
}

} // namespace
