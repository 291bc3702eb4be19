#include "CVxAudioOutputDeviceInfo_p.h"

#include <gtest/gtest.h>

TEST(CVxAudioOutputDeviceInfoTest, PrefersCdFormatAndListsWhatTheDeviceTakes)
{
    const SVxAudioDeviceCaps caps { { 44100 }, { 2 }, { 16 }, { 1, 2 } };
    CVxRefPtr<CVxAudioOutputDeviceInfo> device(new CVxAudioOutputDeviceInfo(caps));
    EXPECT_EQ(device->GetPreferredFormat(), (SVxAudioOutputFormat { 2, 16, 44100, VxAudioOutputSignedInteger }));
    std::vector<std::uint32_t> rates { 1, 2, 3 };
    std::vector<std::uint32_t> sizes;
    VxAudioOutputSupportedSampleRates(device.get(), rates);
    VxAudioOutputSupportedSampleSizes(device.get(), sizes);
    EXPECT_EQ(rates, std::vector<std::uint32_t> { 44100 });
    EXPECT_EQ(sizes, std::vector<std::uint32_t> { 16 });
    EXPECT_EQ(device->supportedChannelCounts(), std::vector<std::uint32_t> { 2 });
    EXPECT_EQ(device->supportedSampleTypes(), (std::vector<std::uint32_t> { 1, 2 }));
}

TEST(CVxAudioOutputDeviceInfoTest, NoDescriptionGivesZeroFormatAndKeepsLists)
{
    EXPECT_EQ(VxAudioOutputPreferredFormat(nullptr), SVxAudioOutputFormat {});
    std::vector<std::uint32_t> rates { 8000 };
    VxAudioOutputSupportedSampleRates(nullptr, rates);
    VxAudioOutputSupportedSampleSizes(nullptr, rates);
    EXPECT_EQ(rates, std::vector<std::uint32_t> { 8000 });
}

TEST(CVxAudioOutputDeviceInfoTest, SystemDescriptionListsWhatItsOutputsOpen)
{
    CVxRefPtr<CVxAbstractAudioOutputDeviceInfo> device = VxCreateAudioOutputDeviceInfo();
    ASSERT_TRUE(device);
    std::vector<std::uint32_t> sizes;
    VxAudioOutputSupportedSampleSizes(device.get(), sizes);
    EXPECT_FALSE(sizes.empty());
    EXPECT_EQ(VxAudioOutputPreferredFormat(device.get()).sampleRate, 44100);
}
