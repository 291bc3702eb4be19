/*
 * Gives the event's virtual destructor its single definition outside the header.
 */
#include "CTNCustomEvent.h"

CTNCustomEvent::~CTNCustomEvent() = default;
