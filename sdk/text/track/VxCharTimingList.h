#pragma once

#include "CVxString.h"

// Where a character timing list puts a time: the list is comma-separated integers read as pairs of
// a character unit and the time in milliseconds at which it ends. A first pair with a negative unit
// names a lead-in of |time| milliseconds, unit -1. unit is the character being sung at time and
// fraction how far through it. False for an empty list or one without a whole pair.
bool ParseCharTimingList(double time, const CVxString& text, int& unit, double& fraction);
