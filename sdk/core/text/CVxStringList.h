#pragma once

#include "CVxString.h"

#include <deque>

// A list of strings, as CVxString::split returns it: the standard double-ended queue with its whole
// interface. The list itself is not shared; its strings share their blocks as strings do.
class CVxStringList : public std::deque<CVxString> {
public:
    using std::deque<CVxString>::deque;
};
