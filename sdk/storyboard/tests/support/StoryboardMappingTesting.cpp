/*
 * Turns each value set on an effect's settings into a line of text in a log that the test owns.
 * CMappingDescriptor passes its log pointer to the settings it creates, so all of them write to
 * one list in call order. The log must outlive the descriptor and its settings, which hold it by
 * bare pointer. Apart from SetTimes, the setters do not call the base class, so the log is the
 * place to look for a value.
 */
#include "StoryboardMappingTesting.h"

#include "CTestEffectDescriptor.h"

#include <sstream>

namespace {

// The fold writes a space before each value: entry("float", 100, 2.5) gives "float 100 2.5", and
// no values give just kind and id. Numbers have the stream's default six significant digits, so
// 1.23456789 reads "1.23457".
template <typename... Values> std::string entry(const char* kind, std::int32_t id, const Values&... values)
{
    std::ostringstream text;
    text << kind << ' ' << id;
    ((text << ' ' << values), ...);
    return text.str();
}

// A count of 0 gives only kind and id, and values is then not read.
template <typename T> std::string listEntry(const char* kind, std::int32_t id, const T* values, std::uint32_t count)
{
    std::ostringstream text;
    text << kind << ' ' << id;
    for (std::uint32_t i = 0; i < count; ++i)
        text << ' ' << values[i];
    return text.str();
}

} // namespace

CMappingSettings::CMappingSettings(IVxEffectDescriptor* descriptor, SMappingLog* log)
    : CVxEffectSettings(descriptor)
    , m_log(log)
{
}

VxResult CMappingSettings::SetTimes(std::int64_t current, std::int64_t start, std::int64_t end)
{
    std::ostringstream text;
    text << "times " << current << ' ' << start << ' ' << end;
    m_log->values.push_back(text.str());
    return CVxEffectSettings::SetTimes(current, start, end);
}

// The text carries only the id. The pointer goes to objects, null included, so the nth "object"
// line belongs to the nth entry there.
void CMappingSettings::SetObjectParam(std::int32_t id, CVxRefCountedObjBase* object)
{
    m_log->values.push_back(entry("object", id));
    if (object)
        object->addRef();
    m_log->objects.emplace_back(object);
}

void CMappingSettings::SetIntParam(std::int32_t id, std::int32_t value)
{
    m_log->values.push_back(entry("int", id, value));
}

void CMappingSettings::SetFloatParam(std::int32_t id, double value)
{
    m_log->values.push_back(entry("float", id, value));
}

// Spelled out because the stream would write a bool as 1 or 0.
void CMappingSettings::SetBooleanParam(std::int32_t id, bool value)
{
    m_log->values.push_back(entry("bool", id, value ? "true" : "false"));
}

void CMappingSettings::SetMenuParam(std::int32_t id, std::uint32_t value)
{
    m_log->values.push_back(entry("menu", id, value));
}

void CMappingSettings::SetStringParam(std::int32_t id, const CVxString& value)
{
    m_log->values.push_back(entry("string", id, value.toStdString()));
}

void CMappingSettings::SetColorParam(std::int32_t id, const float rgba[4])
{
    m_log->values.push_back(entry("color", id, rgba[0], rgba[1], rgba[2], rgba[3]));
}

void CMappingSettings::SetPosition2DParam(std::int32_t id, const float xy[2])
{
    m_log->values.push_back(entry("pair", id, xy[0], xy[1]));
}

void CMappingSettings::SetIntArrayParam(std::int32_t id, const std::uint32_t* values, std::uint32_t count)
{
    m_log->values.push_back(listEntry("ints", id, values, count));
}

void CMappingSettings::SetFloatArrayParam(std::int32_t id, const float* values, std::uint32_t count)
{
    m_log->values.push_back(listEntry("floats", id, values, count));
}

// The constructor is private, so callers only get descriptors that have been through Initialize.
CVxComPtr<CMappingDescriptor> CMappingDescriptor::create(const char* name, SMappingLog* log, bool hasContexts)
{
    CVxComPtr<CMappingDescriptor> descriptor(new CMappingDescriptor(name, log, hasContexts));
    descriptor->Initialize(true);
    return descriptor;
}

CMappingDescriptor::CMappingDescriptor(const char* name, SMappingLog* log, bool hasContexts)
    : CVxBaseEffectDescriptor(name)
    , m_log(log)
    , m_hasContexts(hasContexts)
{
}

VxResult CMappingDescriptor::CreateEffectSettings(IVxEffectSettings** out)
{
    *out = new CMappingSettings(this, m_log);
    return VxResultSuccess;
}

// Must agree with CreateContext: both follow m_hasContexts, so the context flag is set exactly
// when a test context is made.
std::uint32_t CMappingDescriptor::GetFlags()
{
    return VxVideoEffectGpu | (m_hasContexts ? VxVideoEffectUsesContext : 0);
}

VxResult CMappingDescriptor::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    if (!m_hasContexts)
        return CVxBaseEffectDescriptor::CreateContext(out);
    out->reset(new CTestEffectContext(this));
    return VxResultSuccess;
}
