/*
 * Turns a ratio code into a single-bit flag by searching it for the codes of a table.
 */
#include "TNTemplateRatioFlag.h"

int templateAspectRatioFlag(const QString& ratioCode)
{
    static const struct {
        const char* code;
        int flag;
    } flags[] = {
        { "1v1", 2 },
        { "9v16", 4 },
        { "4v3", 8 },
        { "3v4", 16 },
        { "18v9", 32 },
        { "9v18", 64 },
        { "2d39v1", 128 },
        { "2d55v1", 256 },
        { "21v9", 512 },
        { "9v21", 1024 },
        { "6v7", 2048 },
        { "7v6", 4096 },
    };
    // "9v16" does not contain "1v1", so the second entry matches and gives 4.
    for (const auto& entry : flags) {
        if (ratioCode.contains(QLatin1String(entry.code)))
            return entry.flag;
    }
    return 1;
}
