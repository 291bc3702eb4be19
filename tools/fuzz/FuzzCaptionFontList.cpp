// Reads arbitrary bytes as the application's caption font list ("Font/Fontinfo.json"): every font
// it names lies under the application folder, its path parted by '/' alone.
#include "TNBuiltInFonts.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 65536)
        return 0;
    const QString folder = QStringLiteral("/app");
    const QMap<QString, QString> fonts
        = readFontList(QByteArray(reinterpret_cast<const char*>(data), int(size)), folder);
    for (const QString& path : fonts)
        if (!path.startsWith(folder) || path.contains(QLatin1Char('\\')))
            std::abort();
    return 0;
}
