#include "TNTemplateRatioFlag.h"

namespace {

// Searched in this order; the first fragment the name contains wins.
const struct {
    const char* fragment;
    int flag;
} kRatios[] = {
    { "1v1", 2 }, { "9v16", 4 }, { "4v3", 8 }, { "3v4", 16 }, { "18v9", 32 }, { "9v18", 64 }, { "2d39v1", 128 },
    { "2d55v1", 256 }, { "21v9", 512 }, { "9v21", 1024 }, { "6v7", 2048 }, { "7v6", 4096 },
};
constexpr int kLandscape = 1;

} // namespace

int TNTemplateRatioFlag(const QString& ratioName)
{
    for (const auto& ratio : kRatios) {
        if (ratioName.contains(QLatin1String(ratio.fragment)))
            return ratio.flag;
    }
    return kLandscape;
}
