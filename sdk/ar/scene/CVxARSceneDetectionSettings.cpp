#include "CVxARSceneDetectionSettings.h"

#include "CVxHumanDetectorManager.h"

#include <mutex>
#include <utility>

namespace {

std::size_t entryIndex(bool selector)
{
    return selector ? 0 : 1;
}

} // namespace

template <typename Value> Value CVxARSceneDetectionSettings::read(const Value& field) const
{
    const std::shared_lock<std::shared_mutex> reading(m_lock);
    return field;
}

template <typename Value> void CVxARSceneDetectionSettings::write(Value& field, Value value)
{
    const std::unique_lock<std::shared_mutex> writing(m_lock);
    field = std::move(value);
}

bool CVxARSceneDetectionSettings::take(bool& request)
{
    const std::unique_lock<std::shared_mutex> writing(m_lock);
    return std::exchange(request, false);
}

void CVxARSceneDetectionSettings::setDetectionFrame(IVxVideoFrame* frame)
{
    CVxComPtr<IVxVideoFrame> replaced = VxComRetain(frame);
    {
        const std::unique_lock<std::shared_mutex> writing(m_lock);
        m_detectionFrame.swap(replaced);
    }
}

void CVxARSceneDetectionSettings::setStatusListener(IUnknown* listener)
{
    CVxComPtr<IUnknown> replaced = VxComRetain(listener);
    {
        const std::unique_lock<std::shared_mutex> writing(m_lock);
        m_statusListener.swap(replaced);
    }
}

void CVxARSceneDetectionSettings::setDetectionFlags(std::int32_t flags)
{
    write(m_detectionFlags, flags);
}

void CVxARSceneDetectionSettings::setDetectorIntSetting(std::int32_t value)
{
    write(m_detectorIntSetting, value);
}

void CVxARSceneDetectionSettings::setDetectorFloatSetting(float value)
{
    write(m_detectorFloatSetting, value);
}

void CVxARSceneDetectionSettings::requestDetectorSwitch5()
{
    write(m_detectorSwitch5Request, true);
}

void CVxARSceneDetectionSettings::requestSkinColorUpdate()
{
    write(m_skinColorRequest, true);
}

void CVxARSceneDetectionSettings::requestReload()
{
    write(m_reloadRequest, true);
}

void CVxARSceneDetectionSettings::setDetectorSwitch6(bool on)
{
    write(m_detectorSwitch6, on);
}

void CVxARSceneDetectionSettings::setDetectorSwitch7(bool on)
{
    write(m_detectorSwitch7, on);
}

CVxComPtr<IVxVideoFrame> CVxARSceneDetectionSettings::detectionFrame() const
{
    return read(m_detectionFrame);
}

CVxComPtr<IUnknown> CVxARSceneDetectionSettings::statusListener() const
{
    return read(m_statusListener);
}

std::int32_t CVxARSceneDetectionSettings::detectionFlags() const
{
    return read(m_detectionFlags);
}

std::int32_t CVxARSceneDetectionSettings::detectorIntSetting() const
{
    return read(m_detectorIntSetting);
}

float CVxARSceneDetectionSettings::detectorFloatSetting() const
{
    return read(m_detectorFloatSetting);
}

bool CVxARSceneDetectionSettings::detectorSwitch6() const
{
    return read(m_detectorSwitch6);
}

bool CVxARSceneDetectionSettings::detectorSwitch7() const
{
    return read(m_detectorSwitch7);
}

bool CVxARSceneDetectionSettings::takeDetectorSwitch5Request()
{
    return take(m_detectorSwitch5Request);
}

bool CVxARSceneDetectionSettings::takeSkinColorRequest()
{
    return take(m_skinColorRequest);
}

bool CVxARSceneDetectionSettings::takeReloadRequest()
{
    return take(m_reloadRequest);
}

std::int32_t CVxARSceneDetectionSettings::acquireDetectorEntry(bool selector, bool noRequest)
{
    const std::size_t i = entryIndex(selector);
    const std::int32_t current = read(m_currentEntry[i]);
    if (current != -1 && CVxHumanDetectorManager::isDetectorReady(selector, current))
        return current;
    int id = read(m_savedEntry[i]);
    if (noRequest && id == -1)
        return -1;
    if (!CVxHumanDetectorManager::requestDetector(selector, id, 0))
        return -1;
    write(m_currentEntry[i], std::int32_t(id));
    return id;
}

void CVxARSceneDetectionSettings::releaseDetectorEntry(bool selector)
{
    const std::size_t i = entryIndex(selector);
    const std::int32_t current = read(m_currentEntry[i]);
    write(m_savedEntry[i], current);
    if (current == -1)
        return;
    CVxHumanDetectorManager::releaseDetector(selector, current, true);
    write(m_currentEntry[i], std::int32_t(-1));
}
