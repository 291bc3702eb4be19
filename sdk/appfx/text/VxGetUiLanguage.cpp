#include "VxGetUiLanguage.h"

#include "VxUiLanguage.h"

CVxString VxGetUiLanguage()
{
    return VxUiLanguage();
}
