/*
 * Checks how the hardware reader factory decides whether a device can decode a file, using an
 * emulated device in place of a real one. A test fills an SEmulatedDevice with profiles and
 * configuration counts, and makeFactory hands the factory a creator that wraps it. The ask helper
 * then sends a file description through createReader and reads the verdict from the log, while the
 * same SEmulatedDevice records what the factory asked. That state is shared by pointer, so it must
 * outlive the factory and can be changed between calls.
 */
#include "CCountedUnknown.h"
#include "CVxFFmpegD3D11VAVideoReaderFactory_p.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

// A decode device of the test's own: the profiles it lists, the configurations it has for each
// profile and surface format, and the questions it was asked.
struct SEmulatedDevice {
    std::vector<std::string> profiles;
    // A pair that is not listed counts as no configuration, so a test enters only what it wants
    // the device to support.
    std::map<std::pair<std::string, EVxDecodeSurfaceFormat>, int> configs;
    std::vector<std::pair<std::string, EVxDecodeSurfaceFormat>> asked;
    // Goes up each time the creator makes a device, which shows whether the factory keeps its
    // device between files.
    int created = 0;
};

class CEmulatedDecodeDevice : public IVxHardwareDecodeDevice {
public:
    // Borrows the state without owning it; the test reads the same object after the factory has
    // used the device.
    explicit CEmulatedDecodeDevice(SEmulatedDevice* state)
        : m_state(state)
    {
    }
    std::vector<std::string> decoderProfiles() override { return m_state->profiles; }
    int decoderConfigCount(const std::string& profile, int, int, EVxDecodeSurfaceFormat format) override
    {
        // Recorded before the lookup, so questions answered with 0 show up too, in the order they
        // came.
        m_state->asked.emplace_back(profile, format);
        const auto found = m_state->configs.find({ profile, format });
        return found == m_state->configs.end() ? 0 : found->second;
    }

private:
    SEmulatedDevice* m_state;
};

class D3D11VAVideoReaderFactoryTest : public LoggerTest {
protected:
    CVxComPtr<IVxVideoFileReaderFactory> makeFactory(SEmulatedDevice* device)
    {
        // The creator captures the pointer, not a copy of the state. A null pointer makes it
        // return no device, which is how a test plays a machine without one.
        VxHardwareDecodeDeviceCreator creator = [device]() -> std::unique_ptr<IVxHardwareDecodeDevice> {
            if (!device)
                return nullptr;
            ++device->created;
            return std::make_unique<CEmulatedDecodeDevice>(device);
        };
        return CVxComPtr<IVxVideoFileReaderFactory>(
            new CVxFFmpegD3D11VAVideoReaderFactory(m_manager->unknown(), nullptr, nullptr, creator));
    }

    // The factory's answer and whether it found the device able to decode the file.
    std::pair<VxResult, bool> ask(IVxVideoFileReaderFactory* factory, int codec)
    {
        SVxAVFileInfo info = {};
        info.videoStreamCount = 1;
        info.videoStreamInfo.codecType = codec;
        info.videoStreamInfo.width = 1920;
        info.videoStreamInfo.height = 1080;
        IVxVideoFileReader* reader = nullptr;
        VxResult result = 0;
        // The result code alone does not tell the verdicts apart, so the log is captured around
        // the call and searched for the refusal message. No message counts as able to decode.
        const std::string output = debugOutputOf(
            [&] { result = factory->createReader(CVxString::fromUtf8("a.mp4"), {}, 0, &info, &reader); });
        EXPECT_EQ(reader, nullptr);
        return { result, output.find("Current hardware device can't decode this file") == std::string::npos };
    }

private:
    CVxComPtr<CCountedUnknown> m_manager { new CCountedUnknown() };
};

TEST_F(D3D11VAVideoReaderFactoryTest, TheFirstListedProfileOfTheCodecDecidesInNv12ThenP010)
{
    SEmulatedDevice device;
    device.profiles = { "DXVA2_ModeMPEG2_VLD", "D3D11_DECODER_PROFILE_HEVC_VLD_MAIN10",
        "D3D11_DECODER_PROFILE_HEVC_VLD_MAIN", "DXVA2_ModeH264_E" };
    // MAIN10 stands before MAIN in the list, so it is the HEVC profile asked. NV12 has no entry
    // and gives 0, P010 gives 2: two questions, and the file counts as decodable.
    device.configs[{ "D3D11_DECODER_PROFILE_HEVC_VLD_MAIN10", EVxDecodeSurfaceFormat::P010 }] = 2;
    // A configuration of the second HEVC profile does not count: only the first listed one is asked.
    device.configs[{ "DXVA2_ModeH264_E", EVxDecodeSurfaceFormat::NV12 }] = 0;
    CVxComPtr<IVxVideoFileReaderFactory> factory = makeFactory(&device);

    const auto hevc = ask(factory.get(), VxVideoCodecHevc);
    EXPECT_EQ(hevc.first, VxResultNotPossible); // no hardware decode path here: software reads it
    EXPECT_TRUE(hevc.second);
    const std::vector<std::pair<std::string, EVxDecodeSurfaceFormat>> expected
        = { { "D3D11_DECODER_PROFILE_HEVC_VLD_MAIN10", EVxDecodeSurfaceFormat::NV12 },
              { "D3D11_DECODER_PROFILE_HEVC_VLD_MAIN10", EVxDecodeSurfaceFormat::P010 } };
    EXPECT_EQ(device.asked, expected);

    EXPECT_FALSE(ask(factory.get(), VxVideoCodecH264).second); // no configuration in either format
    EXPECT_FALSE(ask(factory.get(), VxVideoCodecMpeg4).second); // no profile listed
    // The HEVC and H.264 questions are still in the list; without clearing it the empty check
    // below would say nothing about VP9.
    device.asked.clear();
    EXPECT_FALSE(ask(factory.get(), VxVideoCodecVp9).second); // no profile known for VP9
    EXPECT_TRUE(device.asked.empty());
    // Four files were asked about, yet the device was made once.
    EXPECT_EQ(device.created, 1);
}

TEST_F(D3D11VAVideoReaderFactoryTest, WithoutADeviceTheFactoryFails)
{
    CVxComPtr<IVxVideoFileReaderFactory> factory = makeFactory(nullptr);
    SVxAVFileInfo info = {};
    IVxVideoFileReader* reader = nullptr;
    const std::string output = debugOutputOf([&] {
        EXPECT_EQ(factory->createReader(CVxString(), {}, 0, &info, &reader), static_cast<VxResult>(0x86666FFFu));
    });
    EXPECT_NE(output.find("EnsureD3D11Device() failed."), std::string::npos);
    // This factory has no device, yet bad arguments give their own codes and not the device
    // failure, so they take precedence over it.
    EXPECT_EQ(factory->createReader(CVxString(), {}, 0, &info, nullptr), VxResultNullPointer);
    EXPECT_EQ(factory->createReader(CVxString(), {}, 0, nullptr, &reader), VxResultInvalidArgument);
}

TEST_F(D3D11VAVideoReaderFactoryTest, ThisPlatformHasNoDecodeDevice)
{
    // This holds only where the build has no hardware decode path; a platform that gains one needs
    // a different expectation here.
    EXPECT_EQ(VxCreateHardwareDecodeDevice(), nullptr);
    IVxVideoFileReaderFactory* made = nullptr;
    EXPECT_EQ(CreateFFmpegD3D11VAVideoReaderFactory(nullptr, nullptr, 0, nullptr, &made), VxResultNullPointer);
}

} // namespace
