#include "VxSettingValues_p.h"

const CVxVariant* VxFindSetting(const CVxSettingsMap& settings, const char* key)
{
    const auto found = settings.find(CVxString::fromUtf8(key));
    return found == settings.end() ? nullptr : &found->second;
}

bool VxHasSetting(const CVxSettingsMap& settings, const char* key)
{
    return VxFindSetting(settings, key) != nullptr;
}

CVxString VxSettingString(const CVxSettingsMap& settings, const char* key)
{
    const CVxVariant* value = VxFindSetting(settings, key);
    return value ? value->toString() : CVxString();
}

bool VxSettingBool(const CVxSettingsMap& settings, const char* key)
{
    const CVxVariant* value = VxFindSetting(settings, key);
    return value && value->toBool();
}

int VxSettingInt(const CVxSettingsMap& settings, const char* key, int absent)
{
    const CVxVariant* value = VxFindSetting(settings, key);
    return value ? value->toInt() : absent;
}
