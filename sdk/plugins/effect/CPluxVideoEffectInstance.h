#pragma once

#include "CPluxParameterSetInstance.h"
#include "CPluxVideoEffectDescriptor.h"
#include "CPluxVideoEffectInstanceCallback.h"
#include "CPluxVideoEffectInstancePropSet.h"
#include "CPluxVideoEffectPinInstance.h"

#include <mutex>
#include <unordered_map>
#include <vector>

class CVxThread;

// One live use of a plug-in effect, made by the host for a user of the effect. Its actions run on
// the thread that renders it, which alone touches the time, duration, progress and initialised
// flag; the frame registry (the frames the plug-in holds) is guarded by the instance's mutex, since
// the plug-in may give frames back from any thread. The host issues DestroyInstance on the
// creating thread or its own.
class CPluxVideoEffectInstance : public CPluxObject {
public:
    CPluxVideoEffectInstance(
        CPluxVideoEffectDescriptor* descriptor, std::int32_t renderContext, CPluxVideoEffectInstanceCallback* callback);
    ~CPluxVideoEffectInstance() override;

    const CPluxPropertyDefinitionTable* definitionTable() const override;
    CPluxPropertySet* properties() override { return &m_properties; }

    CPluxVideoEffectDescriptor* descriptor() const { return m_descriptor.get(); }
    std::int32_t renderContext() const { return m_renderContext; }
    CPluxParameterSetInstance* parameterSet() const { return m_parameterSet.get(); }
    CPluxVideoEffectPinInstance* pinByName(const CVxByteArray& name) const;
    // In the descriptor's pin order.
    const std::vector<CVxRefPtr<CPluxVideoEffectPinInstance>>& pins() const { return m_pinList; }
    // Whether the calling thread made the instance. An adopted thread's object may be reused once
    // its thread ends, so the system's thread id must match as well.
    bool isCreatingThread() const;

    // The callback's answer at the instance's current time; false without a callback.
    bool callCallback(const CVxByteArray& name, void* const outputs[CPluxVideoEffectInstanceCallback::kMaxOutputs]);
    // The plug-in's answer to an action on this instance.
    std::int32_t issueAction(std::int32_t action, CPluxPropertySet* in = nullptr, CPluxPropertySet* out = nullptr);

    void setTime(double time) { m_time = time; }
    double time() const { return m_time; }
    void setDuration(double duration) { m_duration = duration; }
    double duration() const { return m_duration; }
    void setProgress(double progress) { m_progress = progress; }
    double getProgress() const { return m_progress; }
    void setInitialized(bool initialized) { m_initialized = initialized; }
    bool isInitialized() const { return m_initialized; }

    // One more hold of the frame by the plug-in; the registry keeps the frame while it is held.
    void registerFrame(CPluxVideoFrame* frame);
    // One hold fewer; false when the plug-in holds none of the frame for this instance.
    bool unregisterFrame(CPluxVideoFrame* frame);
    // Reports the frames the plug-in still holds and lets the registry go of them; the plug-in's
    // own counts stay, and it may still give them back.
    void checkFrameLeaks();

private:
    const CVxRefPtr<CPluxVideoEffectDescriptor> m_descriptor;
    const std::int32_t m_renderContext;
    const CVxRefPtr<CPluxVideoEffectInstanceCallback> m_callback;
    CPluxVideoEffectInstancePropSet m_properties;
    std::unordered_map<CVxByteArray, CVxRefPtr<CPluxVideoEffectPinInstance>> m_pinsByName;
    std::vector<CVxRefPtr<CPluxVideoEffectPinInstance>> m_pinList;
    CVxRefPtr<CPluxParameterSetInstance> m_parameterSet;
    CVxThread* m_creatingThread = nullptr;
    unsigned m_creatingThreadId = 0;
    double m_time = 0;
    double m_duration = 0;
    double m_progress = 0;
    bool m_initialized = false;

    std::mutex m_frameMutex;
    // Holds by frame; the registry keeps one count of each frame in it.
    std::unordered_map<CPluxVideoFrame*, std::int32_t> m_frameHolds;
    // Holds the leak check took out of the registry: the plug-in's own counts keep those frames.
    std::unordered_map<CPluxVideoFrame*, std::int32_t> m_leakedHolds;
};
