#include "SVxCompileBreakpointInfo.h"

#include "CVxFile.h"
#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "CVxSaveFile.h"

#include <cmath>
#include <limits>

namespace {

// JSON numbers are doubles: a time is kept only when it is a whole number within range.
std::int64_t readTime(const CVxJsonObject& root, CVxLatin1String key)
{
    const double value = root.value(key).toDouble();
    const double limit = -static_cast<double>(std::numeric_limits<std::int64_t>::min());
    const bool inRange = value >= -limit && value < limit;
    if (!inRange || std::trunc(value) != value)
        return 0;
    return static_cast<std::int64_t>(value);
}

std::vector<CVxString> readStrings(const CVxJsonArray& array)
{
    std::vector<CVxString> strings;
    strings.reserve(array.size());
    for (int i = 0; i < array.size(); ++i)
        strings.push_back(array.at(i).toString());
    return strings;
}

CVxJsonObject toJsonObject(const SVxCompileBreakpointInfo& info)
{
    CVxJsonArray cacheFiles;
    for (const CVxString& file : info.cacheFileArray)
        cacheFiles.append(file);

    CVxJsonObject root;
    root.insert(CVxLatin1String("videoWidth"), info.videoWidth);
    root.insert(CVxLatin1String("videoHeight"), info.videoHeight);
    root.insert(CVxLatin1String("audioSampleRate"), info.audioSampleRate);
    root.insert(CVxLatin1String("audioChannelCount"), info.audioChannelCount);
    root.insert(CVxLatin1String("isHardwareEncoding"), info.isHardwareEncoding);
    root.insert(CVxLatin1String("audioSampleFormat"), info.audioSampleFormat);
    root.insert(CVxLatin1String("fps"), static_cast<double>(info.fps));
    root.insert(CVxLatin1String("startTime"), info.startTime);
    root.insert(CVxLatin1String("endTime"), info.endTime);
    root.insert(CVxLatin1String("breakpointTime"), info.breakpointTime);
    root.insert(CVxLatin1String("codecName"), info.codecName);
    root.insert(CVxLatin1String("outputFilePath"), info.outputFilePath);
    root.insert(CVxLatin1String("cacheFileArray"), cacheFiles);
    root.insert(CVxLatin1String("timelineDigest"), info.timelineDigest);
    return root;
}

} // namespace

bool VxReadCompileBreakpointInfo(const CVxString& path, SVxCompileBreakpointInfo* out)
{
    CVxFile file(path);
    if (!file.exists() || !file.open(CVxIODevice::ReadOnly))
        return false;
    const CVxByteArray bytes = file.readAll();
    file.close();

    const CVxJsonDocument document = CVxJsonDocument::fromJson(bytes);
    if (document.isNull() || !document.isObject())
        return false;
    const CVxJsonObject root = document.object();
    if (root.isEmpty())
        return false;

    out->videoWidth = root.value(CVxLatin1String("videoWidth")).toInt();
    out->videoHeight = root.value(CVxLatin1String("videoHeight")).toInt();
    out->audioSampleRate = root.value(CVxLatin1String("audioSampleRate")).toInt();
    out->audioChannelCount = root.value(CVxLatin1String("audioChannelCount")).toInt();
    out->isHardwareEncoding = root.value(CVxLatin1String("isHardwareEncoding")).toBool();
    out->audioSampleFormat = root.value(CVxLatin1String("audioSampleFormat")).toInt();
    out->fps = static_cast<float>(root.value(CVxLatin1String("fps")).toDouble());
    out->startTime = readTime(root, CVxLatin1String("startTime"));
    out->endTime = readTime(root, CVxLatin1String("endTime"));
    out->breakpointTime = readTime(root, CVxLatin1String("breakpointTime"));
    out->codecName = root.value(CVxLatin1String("codecName")).toString();
    out->outputFilePath = root.value(CVxLatin1String("outputFilePath")).toString();
    out->cacheFileArray = readStrings(root.value(CVxLatin1String("cacheFileArray")).toArray());
    out->timelineDigest = root.value(CVxLatin1String("timelineDigest")).toString();
    return true;
}

bool VxWriteCompileBreakpointInfo(const CVxString& path, const SVxCompileBreakpointInfo& info)
{
    const CVxByteArray bytes = CVxJsonDocument(toJsonObject(info)).toJson();
    CVxSaveFile file(path);
    if (!file.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate))
        return false;
    if (file.write(bytes.constData(), bytes.size()) != bytes.size())
        return false;
    return file.commit();
}
