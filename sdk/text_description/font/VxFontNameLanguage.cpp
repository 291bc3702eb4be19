#include "VxFontNameLanguage_p.h"

std::int32_t VxMacintoshLanguageKey(std::uint16_t languageId)
{
    if (languageId >= 1 && languageId <= 94)
        return languageId;
    if (languageId >= 128 && languageId <= 150)
        return languageId - 33;
    return 0;
}

std::int32_t VxWindowsLanguageKey(std::uint16_t languageId)
{
    static const struct {
        std::uint16_t windows;
        std::int32_t key;
    } kLanguages[] = {
        { 1036, 1 }, // French
        { 1031, 2 }, // German
        { 1040, 3 }, // Italian
        { 1043, 4 }, // Dutch
        { 1053, 5 }, // Swedish
        { 1034, 6 }, // Spanish, traditional sort
        { 3082, 6 }, // Spanish, modern sort
        { 1030, 7 }, // Danish
        { 1046, 8 }, // Portuguese (Brazil)
        { 2070, 8 }, // Portuguese (Portugal)
        { 1044, 9 }, // Norwegian
        { 1037, 10 }, // Hebrew
        { 1041, 11 }, // Japanese
        { 1025, 12 }, // Arabic
        { 1035, 13 }, // Finnish
        { 1032, 14 }, // Greek
        { 1039, 15 }, // Icelandic
        { 1055, 17 }, // Turkish
        { 1050, 18 }, // Croatian
        { 1028, 19 }, // Chinese (Taiwan)
        { 3076, 19 }, // Chinese (Hong Kong)
        { 1054, 22 }, // Thai
        { 1042, 23 }, // Korean
        { 1063, 24 }, // Lithuanian
        { 1045, 25 }, // Polish
        { 1038, 26 }, // Hungarian
        { 1061, 27 }, // Estonian
        { 1062, 28 }, // Latvian
        { 1049, 32 }, // Russian
        { 2052, 33 }, // Chinese (PRC)
        { 4100, 33 }, // Chinese (Singapore)
        { 1048, 37 }, // Romanian
        { 1029, 38 }, // Czech
        { 1051, 39 }, // Slovak
        { 1060, 40 }, // Slovenian
    };
    for (const auto& language : kLanguages) {
        if (language.windows == languageId)
            return language.key;
    }
    return 0;
}
