// Reads arbitrary bytes as the "info.json" beside a template on this machine, as the template page
// reads it: what is not JSON gives an empty object; anything else names the package and its base
// name, and a cover, when there is one, stays inside the package's folder.
#include "TNLocalTemplateInfo.h"

#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

// Qt 5.15's JSON parser loses the values of a repeated key (a few bytes); the code under test
// allocates nothing of its own that could leak.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString templatePath = QStringLiteral("/templates/one/ABC.1.template");
    const QJsonObject info
        = localTemplateInfo(QByteArray(reinterpret_cast<const char*>(data), int(size)), templatePath);
    if (info.isEmpty())
        return 0;
    if (info.value(QStringLiteral("srcPath")).toString() != templatePath
        || info.value(QStringLiteral("uuid")).toString() != QLatin1String("ABC"))
        std::abort();
    const QJsonValue cover = info.value(QStringLiteral("cover"));
    if (cover.isString() && !cover.toString().startsWith(QLatin1String("/templates/one/")))
        std::abort();
    return 0;
}
