#include "CVxAudioOutputFactory_p.h"
#include "CVxManualAudioDevice.h"

#include <gtest/gtest.h>

TEST(CVxAudioOutputFactoryTest, MakesClosedOutputsForTheFormat)
{
    CVxManualAudioDevice device;
    CVxComPtr<IVxAudioOutputFactory> factory(new CVxAudioOutputFactory(device.opener()));
    EXPECT_EQ(factory->CreateAudioOutput({ 1, 8, 22050, 2 }, nullptr), VxResultNullPointer);

    IVxAudioOutput* created = nullptr;
    ASSERT_EQ(factory->CreateAudioOutput({ 1, 8, 22050, 2 }, &created), VxResultSuccess);
    CVxComPtr<IVxAudioOutput> output(created);
    EXPECT_EQ(output->GetState(), VxAudioOutputClosed);
    EXPECT_EQ(device.openCount, 0);
    ASSERT_TRUE(output->Start());
    EXPECT_EQ(device.openedFormat.sampleType, EVxAudioSinkSampleType::UnsignedInteger);
    EXPECT_EQ(output->GetPeriodSize(), 882);

    void* asOutput = nullptr;
    ASSERT_EQ(output->QueryInterface(IID_IVxAudioOutput, &asOutput), VxResultSuccess);
    EXPECT_EQ(asOutput, output.get());
    output->Release();
    void* asFactory = nullptr;
    EXPECT_EQ(output->QueryInterface(IID_IVxAudioOutputFactory, &asFactory), VxResultNoInterface);
    EXPECT_EQ(asFactory, nullptr);
}

TEST(CVxAudioOutputFactoryTest, SystemFactoryOpensADeviceOnAnyMachine)
{
    VxCreateAudioOutputFactory(nullptr);
    IVxAudioOutputFactory* made = nullptr;
    VxCreateAudioOutputFactory(&made);
    ASSERT_NE(made, nullptr);
    CVxComPtr<IVxAudioOutputFactory> factory(made);
    void* asFactory = nullptr;
    ASSERT_EQ(factory->QueryInterface(IID_IVxAudioOutputFactory, &asFactory), VxResultSuccess);
    factory->Release();

    IVxAudioOutput* created = nullptr;
    ASSERT_EQ(factory->CreateAudioOutput({ 2, 16, 44100, 1 }, &created), VxResultSuccess);
    CVxComPtr<IVxAudioOutput> output(created);
    // Without a sound card the null device serves.
    EXPECT_TRUE(output->Start());
    const std::vector<unsigned char> silence(7056);
    EXPECT_EQ(output->Write(silence.data(), 7056), 7056);
}
