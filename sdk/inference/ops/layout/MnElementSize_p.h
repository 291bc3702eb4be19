#pragma once

// Calls f with a null pointer of the unsigned type of that many bytes; false for other sizes.
template <typename F> bool withElementOfSize(int bytes, F&& f)
{
    switch (bytes) {
    case 1:
        f(static_cast<unsigned char*>(nullptr));
        return true;
    case 2:
        f(static_cast<unsigned short*>(nullptr));
        return true;
    case 4:
        f(static_cast<unsigned int*>(nullptr));
        return true;
    default:
        return false;
    }
}
