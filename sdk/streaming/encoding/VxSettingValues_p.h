#pragma once

#include "CVxSettingsMap.h"

// Reading the keys of a settings map that writers, encoders and the file-writer stage share. Keys
// are compared exactly.

// The value under the key, or null when it is absent.
const CVxVariant* VxFindSetting(const CVxSettingsMap& settings, const char* key);
bool VxHasSetting(const CVxSettingsMap& settings, const char* key);
// Empty when absent.
CVxString VxSettingString(const CVxSettingsMap& settings, const char* key);
// False when absent.
bool VxSettingBool(const CVxSettingsMap& settings, const char* key);
int VxSettingInt(const CVxSettingsMap& settings, const char* key, int absent);
