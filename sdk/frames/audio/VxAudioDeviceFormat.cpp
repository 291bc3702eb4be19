#include "VxAudioDeviceFormat.h"

#include "CVxMessageLogger.h"
#include "VxSampleFormat.h"

#include <algorithm>
#include <iterator>

namespace {

// The sample sizes the SDK feeds for a sample type, in order of preference, with the sample format
// of each; the first is also what an unusable size of the type becomes. A size of 0 ends a list.
struct SSampleTypeRule {
    int sampleType;
    const char* typeName;
    int sizes[2];
    int formats[2];
};

constexpr SSampleTypeRule kRules[] = {
    { VxAudioSampleTypeSignedInt, "signed integer", { 16, 32 }, { VxSampleFormatS16, VxSampleFormatS32 } },
    { VxAudioSampleTypeUnsignedInt, "unsigned integer", { 8, 0 }, { VxSampleFormatU8, 0 } },
    { VxAudioSampleTypeFloat, "float", { 32, 0 }, { VxSampleFormatFloat, 0 } },
};

const SSampleTypeRule* ruleOf(int sampleType)
{
    for (const SSampleTypeRule& rule : kRules) {
        if (rule.sampleType == sampleType)
            return &rule;
    }
    return nullptr;
}

// The index of size among the rule's sizes, or -1.
int sizeIndex(const SSampleTypeRule& rule, int size)
{
    for (int i = 0; i < int(std::size(rule.sizes)); ++i) {
        if (rule.sizes[i] != 0 && rule.sizes[i] == size)
            return i;
    }
    return -1;
}

bool deviceTakes(const SVxAudioDeviceInfo* device, int size)
{
    return device && std::count(device->supportedSampleSizes.begin(), device->supportedSampleSizes.end(), size) > 0;
}

} // namespace

SVxAudioDeviceFormat VxPreferredAudioDeviceFormat(const SVxAudioDeviceInfo* device)
{
    SVxAudioDeviceFormat format = device ? device->preferredFormat : SVxAudioDeviceFormat();
    const SSampleTypeRule* rule = ruleOf(format.sampleType);
    if (!rule) {
        CVxMessageLogger().error("Invalid sample type!");
        return format;
    }
    if (sizeIndex(*rule, format.sampleSize) >= 0)
        return format;
    for (int size : rule->sizes) {
        if (size != 0 && deviceTakes(device, size)) {
            format.sampleSize = size;
            return format;
        }
    }
    CVxMessageLogger().error("Failed to find a proper sample size of %s type!", rule->typeName);
    return format;
}

SVxAudioResolution VxAudioResolutionFromDeviceFormat(const SVxAudioDeviceFormat& format)
{
    // Types the SDK does not know are read as signed integers.
    const SSampleTypeRule* rule = ruleOf(format.sampleType);
    if (!rule)
        rule = ruleOf(VxAudioSampleTypeSignedInt);
    int index = sizeIndex(*rule, format.sampleSize);
    if (index < 0) {
        CVxMessageLogger().error("Unsupported sample size %d of %s type!", format.sampleSize, rule->typeName);
        index = 0;
    }
    return { format.sampleRate, rule->formats[index], format.channelCount };
}
