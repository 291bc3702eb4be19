// Reads arbitrary bytes as a template's "info.json": one member read and the cover rewritten. What
// is no JSON object is refused with empty outputs and the file left as it was; an object keeps
// every member but the cover.
#include "CTNJsonUtils.h"
#include "FuzzScratchFolder.h"
#include "TNOutsideJson.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

// Qt 5.15's JSON parser loses the values of a repeated key (a few bytes); the code under test
// allocates nothing of its own that could leak.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\n";
}

namespace {

const CFuzzScratchFolder* g_scratch = nullptr;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const CFuzzScratchFolder scratch("fuzz-template-info");
    g_scratch = &scratch;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = g_scratch->write("info.json", data, size).toQString();
    const QByteArray input = contentOf(path);
    // The file is read as the program reads downloaded files: a raw NUL refuses it.
    const QJsonDocument document = readOutsideJson(input);
    const bool isObject = document.isObject();

    QString value;
    if (CTNJsonUtils::getSpecifiedValueByKey(path, QStringLiteral("name"), value)) {
        if (!isObject || value != document.object().value(QStringLiteral("name")).toString())
            std::abort();
    } else if (!value.isEmpty()) {
        std::abort();
    }

    const QString cover = QStringLiteral("https://host/cover.png");
    const bool updated = CTNJsonUtils::updateCoverImagPathForInfoJson(path, cover);
    if (updated != isObject)
        std::abort();
    if (!updated) {
        if (contentOf(path) != input)
            std::abort();
        return 0;
    }
    QJsonObject expected = document.object();
    expected.insert(QStringLiteral("cover"), cover);
    if (QJsonDocument::fromJson(contentOf(path)).object() != expected)
        std::abort();
    return 0;
}
