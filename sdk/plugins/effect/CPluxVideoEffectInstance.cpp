#include "CPluxVideoEffectInstance.h"

#include "CVxMessageLogger.h"
#include "CVxThread.h"
#include "VxPluxDefinitionTables.h"

CPluxVideoEffectInstance::CPluxVideoEffectInstance(
    CPluxVideoEffectDescriptor* descriptor, std::int32_t renderContext, CPluxVideoEffectInstanceCallback* callback)
    : CPluxObject(kPluxObjectEffectInstance)
    , m_descriptor(VxPluxRetain(descriptor))
    , m_renderContext(renderContext)
    , m_callback(VxPluxRetain(callback))
    , m_properties(this)
{
    m_parameterSet.reset(new CPluxParameterSetInstance(descriptor->parameterSet(), this));
    for (const CVxRefPtr<CPluxVideoEffectPinDescriptor>& pinDescriptor : descriptor->pins()) {
        CVxVariant name;
        pinDescriptor->properties()->answeringSet(kPluxPropName)->getValue(kPluxPropName, 0, kPluxValueString, &name);
        CVxRefPtr<CPluxVideoEffectPinInstance> pin(new CPluxVideoEffectPinInstance(this, pinDescriptor.get()));
        m_pinsByName.emplace(name.toByteArray(), pin);
        m_pinList.push_back(pin);
    }
    m_properties.defineValue(kPluxPropObjectType, kPluxValueInt, true, 1, { CVxVariant(int(objectType())) });
    m_properties.link(kPluxPropEffectKind, descriptor->properties());
    m_properties.defineValue(kPluxPropRenderContext, kPluxValueInt, true, 1, { CVxVariant(int(renderContext)) });
    m_creatingThread = CVxThread::currentThread();
    m_creatingThreadId = CVxThread::currentThreadId();
}

bool CPluxVideoEffectInstance::isCreatingThread() const
{
    return CVxThread::currentThread() == m_creatingThread && CVxThread::currentThreadId() == m_creatingThreadId;
}

CPluxVideoEffectInstance::~CPluxVideoEffectInstance()
{
    std::vector<CPluxVideoFrame*> held;
    {
        const std::lock_guard<std::mutex> lock(m_frameMutex);
        if (!m_frameHolds.empty())
            CVxMessageLogger().warning("Pin video frame leaked!");
        for (const auto& [frame, holds] : m_frameHolds)
            held.push_back(frame);
        // The plug-in may give these back later: they must no longer lead to this instance.
        for (const auto& [frame, holds] : m_leakedHolds)
            frame->detachFromPin();
        m_leakedHolds.clear();
        m_frameHolds.clear();
    }
    for (CPluxVideoFrame* frame : held) {
        frame->detachFromPin();
        frame->release();
    }
}

const CPluxPropertyDefinitionTable* CPluxVideoEffectInstance::definitionTable() const
{
    return VxPluxObjectDefinitionTable(objectType());
}

CPluxVideoEffectPinInstance* CPluxVideoEffectInstance::pinByName(const CVxByteArray& name) const
{
    const auto found = m_pinsByName.find(name);
    return found != m_pinsByName.end() ? found->second.get() : nullptr;
}

bool CPluxVideoEffectInstance::callCallback(
    const CVxByteArray& name, void* const outputs[CPluxVideoEffectInstanceCallback::kMaxOutputs])
{
    return m_callback && m_callback->GetParamValue(name.constData(), m_time, outputs);
}

std::int32_t CPluxVideoEffectInstance::issueAction(std::int32_t action, CPluxPropertySet* in, CPluxPropertySet* out)
{
    return m_descriptor->issueAction(action, this, in, out);
}

void CPluxVideoEffectInstance::registerFrame(CPluxVideoFrame* frame)
{
    if (!frame)
        return;
    const std::lock_guard<std::mutex> lock(m_frameMutex);
    auto [entry, inserted] = m_frameHolds.emplace(frame, 0);
    if (inserted)
        frame->addRef();
    ++entry->second;
}

bool CPluxVideoEffectInstance::unregisterFrame(CPluxVideoFrame* frame)
{
    CVxRefPtr<CPluxVideoFrame> registryCount;
    {
        const std::lock_guard<std::mutex> lock(m_frameMutex);
        auto entry = m_frameHolds.find(frame);
        if (entry != m_frameHolds.end()) {
            if (--entry->second == 0) {
                registryCount.reset(frame);
                m_frameHolds.erase(entry);
            }
            return true;
        }
        auto leaked = m_leakedHolds.find(frame);
        if (leaked == m_leakedHolds.end())
            return false;
        if (--leaked->second == 0)
            m_leakedHolds.erase(leaked);
    }
    return true;
}

void CPluxVideoEffectInstance::checkFrameLeaks()
{
    std::vector<CVxRefPtr<CPluxVideoFrame>> registryCounts;
    {
        const std::lock_guard<std::mutex> lock(m_frameMutex);
        if (m_frameHolds.empty())
            return;
        CVxMessageLogger().warning("Pin video frame leaked!");
        for (const auto& [frame, holds] : m_frameHolds) {
            m_leakedHolds[frame] += holds;
            registryCounts.emplace_back(frame);
        }
        m_frameHolds.clear();
    }
}
