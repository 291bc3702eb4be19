/*
 * Stores an event's type narrowed to 16 bits, so types above 65535 would wrap.
 */
#include "CVxEvent.h"

CVxEvent::CVxEvent(int type)
    : m_type(std::uint16_t(type))
{
}

CVxEvent::~CVxEvent() = default;
