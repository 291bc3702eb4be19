/*
 * Keeps the live counters of a thread as a chain: the constructor saves the current one in m_outer
 * and takes its place, and the destructor puts the saved one back, so counters must end in the
 * reverse order of their making.
 */
#include "TNReadChanges_p.h"

#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"
#include "TNXmlText_p.h"

#include <cstdarg>
#include <cstdio>

namespace {

thread_local CTNReadChangeCount* t_count = nullptr;

} // namespace

CTNReadChangeCount::CTNReadChangeCount()
    : m_outer(t_count)
{
    t_count = this;
}

CTNReadChangeCount::~CTNReadChangeCount()
{
    t_count = m_outer;
}

void noteReadChange(const char* format, ...)
{
    // A longer message is cut to 1023 characters.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    CVxMessageLogger().warning("read with a change: %s", text);
    if (t_count)
        ++t_count->m_changes;
}

void leaveOutElement(CVxXmlStreamReader& reader, const char* of)
{
    noteReadChange("an element \"%s\" of \"%s\" is left out", textView(reader.name()).toUtf8().constData(), of);
    reader.skipCurrentElement();
}
