#pragma once

#include "CVxStoryboardBaseFilter.h"
#include "CVxStoryboardEffectInstanceContext.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

// The copy of one element's values into a wrapped effect's settings, the ways every filter's
// mapping shares: a float read at the render time (as a double, narrowed, or as a length in input
// pixels), a boolean, a colour or a string (at time 0 or at the render time), a text chosen from a
// list as a menu index, a file name in the resource folder, and the settings' time stamp.
// Used for one FillSettings call.
class CVxStoryboardFilterValues {
public:
    CVxStoryboardFilterValues(const CVxStoryboardBaseFilter& filter, CVxStoryboardEffectInstanceContext* ctx,
        const SVxStoryboardFilterRenderInfo* info, IVxEffectSettings* settings);

    CVxStoryboardEffectInstanceContext* context() const { return m_ctx; }
    const SVxStoryboardFilterRenderInfo* info() const { return m_info; }
    IVxEffectSettings* settings() const { return m_settings; }
    double time() const { return m_info->time; }

    // Reads at the render time.
    double real(const char* name) const;
    float single(const char* name) const { return float(real(name)); }
    float length(const char* name) const;
    CVxString text(const char* name) const; // at time 0
    CVxString textAt(const char* name) const; // at the render time

    // Reads the value and writes it to the id.
    void setReal(std::int32_t id, const char* name) const;
    void setSingle(std::int32_t id, const char* name) const;
    void setLength(std::int32_t id, const char* name) const;
    void setInteger(std::int32_t id, const char* name) const; // truncated toward zero
    void setBool(std::int32_t id, const char* name) const;
    void setColor(std::int32_t id, const char* name) const;
    void setText(std::int32_t id, const char* name) const;
    void setTextAt(std::int32_t id, const char* name) const;
    void setPair(std::int32_t id, const char* nameX, const char* nameY) const;
    // The menu index of the first choice that equals the text (time 0), else fallback.
    void setChoice(std::int32_t id, const char* name,
        std::initializer_list<std::pair<const char*, std::uint32_t>> choices, std::uint32_t fallback,
        Vx::CaseSensitivity cs = Vx::MatchCase) const;

    // The file name (time 0) resolved in the element's resource folder, which keeps a package's
    // names inside it; an empty name gives the folder itself, or with IfSet the empty text.
    void setPath(std::int32_t id, const char* name) const;
    void setPathIfSet(std::int32_t id, const char* name) const;

    // The settings' times (T, 0, 0) in microseconds: whole milliseconds or exact.
    void stampWholeMilliseconds() const;
    void stampExact() const;

private:
    const CVxStoryboardBaseFilter& m_filter;
    CVxStoryboardEffectInstanceContext* m_ctx;
    const SVxStoryboardFilterRenderInfo* m_info;
    IVxEffectSettings* m_settings;
};

// The conversion of a render time in milliseconds to microseconds that cannot overflow: non-finite
// and out-of-range times become the nearest representable stamp (0 for NaN).
std::int64_t VxStoryboardMicroseconds(double microseconds);
