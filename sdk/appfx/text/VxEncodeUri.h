#pragma once

#include "CVxByteArray.h"
#include "CVxString.h"

// The percent-encoded UTF-8 form of a web address, keeping what encodeURI keeps: letters, digits and
// ; , / ? : @ & = + $ - _ . ! ~ * ' ( ) #. A "%" already there is escaped again. Any thread.
CVxByteArray VxEncodeUri(const CVxString& text);
