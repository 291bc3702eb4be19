/*
 * Forwards conversions to an engine created with the object, turning the reverse flag bit into the
 * engine's boolean argument.
 */
#include "CVxMediaFileConvertor.h"

#include "CVxFileConvertEngine.h"

CVxMediaFileConvertor::CVxMediaFileConvertor()
    : m_engine(new CVxFileConvertEngine())
{
}

CVxMediaFileConvertor::~CVxMediaFileConvertor() = default;

std::int64_t CVxMediaFileConvertor::convertMediaFile(CVxFileConvertGetter* getter, const CVxString& inputPath,
    const CVxString& outputPath, std::int64_t startTime, std::int64_t endTime, std::int32_t flags,
    const CVxSettingsMap& settings)
{
    return m_engine->ConvertFile(
        getter, inputPath, outputPath, startTime, endTime, (flags & VxMediaFileConvertReverse) != 0, settings);
}

void CVxMediaFileConvertor::cancelTask()
{
    // There is no task id here: cancelling reaches all conversions queued through this object.
    m_engine->CancelAll();
}
