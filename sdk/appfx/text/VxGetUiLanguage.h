#pragma once

#include "CVxString.h"

// "zh_CN" or "en_US": which translation of a package's texts to show, worked out once per process
// from the system's first UI language. Any thread.
CVxString VxGetUiLanguage();
