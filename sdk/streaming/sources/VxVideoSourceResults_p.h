#pragma once

#include "CVxString.h"
#include "IVxVideoFileReader.h"
#include "VxResult.h"

// Result codes that the readers hand the video source beyond those of the reader interface (which
// holds VxResultNoDataYet).
constexpr VxResult VxResultReaderFailure = static_cast<VxResult>(0x8666700Au);
constexpr VxResult VxResultSeekFailed = static_cast<VxResult>(0x86667008u);

// "0x" and the code in hexadecimal, as the video source's messages show a result.
inline CVxString VxResultCodeText(VxResult result)
{
    return CVxString::fromLatin1("0x") + CVxString::number(static_cast<unsigned>(result), 16);
}
