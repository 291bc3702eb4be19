// Registers bundles of any bytes, split into their three tables as a bundle file of vxrcc --binary
// holds them, and reads every name the names table offers from whatever the registry accepts: a
// bundle is refused or read, never read out of bounds.
#include "CVxMessageLogger.h"
#include "CVxResourceFileEngine.h"
#include "ResourceBundleFile.h"
#include "VxResourceData.h"
#include "VxResourceFormat.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t kMostNames = 12;

// Copies with exact ends, so that the sanitizer sees a read past any one table.
struct SOwnedTable {
    explicit SOwnedTable(const SVxResourceTable& table)
        : bytes(table.data, table.data + table.size)
    {
    }
    SVxResourceTable table() const { return { bytes.data(), bytes.size() }; }
    std::vector<unsigned char> bytes;
};

// The first names of the names table as it would be laid out, whether or not nodes use them.
std::vector<CVxString> namesIn(const SVxResourceTable& names)
{
    std::vector<CVxString> found;
    std::size_t at = 0;
    while (found.size() < kMostNames && at + VxResourceFormat::kNameHeaderSize <= names.size) {
        const std::size_t units = VxResourceFormat::read16(names.data + at);
        at += VxResourceFormat::kNameHeaderSize;
        if (2 * units > names.size - at)
            break;
        CVxString name;
        for (std::size_t i = 0; i < units; ++i)
            name.append(CVxChar(VxResourceFormat::read16(names.data + at + 2 * i)));
        found.push_back(name);
        at += 2 * units;
    }
    return found;
}

void readAll(const CVxString& name)
{
    CVxResourceFileEngine engine(name);
    engine.fileFlags(CVxAbstractFileEngine::TypeMask | CVxAbstractFileEngine::StateMask);
    engine.fileName(CVxAbstractFileEngine::AbsoluteFolderName);
    if (!engine.open(CVxIODevice::ReadOnly))
        return;
    const std::int64_t size = engine.size();
    char buffer[512];
    std::int64_t total = 0;
    for (std::int64_t n; (n = engine.read(buffer, sizeof buffer)) > 0;)
        total += n;
    if (total != size)
        std::abort();
    if (!engine.seek(size / 2) || engine.seek(size + 1))
        std::abort();
    engine.readLine(buffer, sizeof buffer - 1);
    CVxAbstractFileEngine::MapExtensionOption option;
    option.size = 1;
    CVxAbstractFileEngine::MapExtensionReturn mapped;
    if (engine.extension(CVxAbstractFileEngine::MapExtension, &option, &mapped))
        static_cast<void>(*static_cast<volatile unsigned char*>(mapped.address));
    engine.close();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(1); // the warnings of refused bundles would drown the run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SResourceBundleView view;
    if (!readResourceBundleFile(data, size, &view))
        return 0;
    const SOwnedTable tree(view.tree);
    const SOwnedTable names(view.names);
    const SOwnedTable payloads(view.payloads);
    if (!VxRegisterResourceData(view.version, tree.table(), names.table(), payloads.table()))
        return 0;
    readAll(CVxString(":/"));
    const std::vector<CVxString> found = namesIn(names.table());
    for (const CVxString& first : found) {
        readAll(CVxString(":/") + first);
        for (const CVxString& second : found)
            readAll(CVxString(":/") + first + CVxString("/") + second);
    }
    VxUnregisterResourceData(view.version, tree.table(), names.table(), payloads.table());
    return 0;
}
