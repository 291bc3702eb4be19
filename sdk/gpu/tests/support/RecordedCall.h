#pragma once

#include <sstream>
#include <string>

// "name a b c": how the recording back end writes one call.
template <typename... Args> std::string RecordedCall(const char* name, const Args&... args)
{
    std::ostringstream call;
    call << name;
    ((call << ' ' << args), ...);
    return call.str();
}
