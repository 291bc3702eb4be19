// Reads arbitrary bytes as a template package with the asset packages it carries, and installs it
// as a downloaded template is installed. The input is a run of parts, each a two-byte little-endian
// length and that many bytes (cut short at the input's end): the template's "info.json", its
// "template.xml", then for each inner asset a byte that picks its folder (one of the inner asset
// types, the theme folder, or the template's own) followed by the part that becomes that package's
// meta file. Every package is zipped and put in a container of its type, as a packing would. No
// crash; a template that installs has every inner asset of an inner asset type installed as that
// type, and uninstalling it removes them all.
#include "CVxAssetPackageManager.h"
#include "CVxByteArray.h"
#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "CVxZipWriter.h"
#include "FuzzInputParts.h"
#include "FuzzScratchFolder.h"
#include "SVxAssetPackageHeader.h"
#include "VxAssetPackageContainer.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kTemplateId[] = "7E3A0000-0000-4000-8000-000000000000";
// One id per inner asset, so that a template may carry several of one type.
const char* const kInnerIds[] = { "1A000000-0000-4000-8000-000000000001", "1A000000-0000-4000-8000-000000000002",
    "1A000000-0000-4000-8000-000000000003", "1A000000-0000-4000-8000-000000000004" };
const int kFolderTypes[] = { VxAssetTypeVideoFx, VxAssetTypeVideoTransition, VxAssetTypeCaptionStyle,
    VxAssetTypeAnimatedSticker, VxAssetTypeARScene, VxAssetTypeCompoundCaption, VxAssetTypeCaptionContext,
    VxAssetTypeCaptionRenderer, VxAssetTypeCaptionAnimation, VxAssetTypeCaptionInAnimation,
    VxAssetTypeCaptionOutAnimation, VxAssetTypeAnimatedStickerAnimation, VxAssetTypeAnimatedStickerInAnimation,
    VxAssetTypeAnimatedStickerOutAnimation, VxAssetTypeFaceMesh, VxAssetTypeWarp,
    // Not inner asset types: a theme folder is passed over, the template's own folder too.
    VxAssetTypeTheme, VxAssetTypeTemplate };

struct SInnerAsset {
    int type;
    const char* id;
};

const CFuzzScratchFolder* g_scratch = nullptr;
std::unique_ptr<CVxAssetPackageManager> g_manager;

// Caption styles keep their meta data in XML, the others in JSON.
const char* metaFileOf(int type)
{
    return type == VxAssetTypeCaptionStyle ? "info.xml" : "info.json";
}

using FileList = std::vector<std::pair<std::string, std::string>>;

// The container of a package folder named id holding the files, at the path.
CVxString writeContainer(const CVxString& path, int type, const std::string& id, const FileList& files)
{
    const CVxString zipPath = g_scratch->pathOf("package.zip");
    {
        CVxZipWriter zip(zipPath, CVxIODevice::WriteOnly | CVxIODevice::Truncate);
        zip.addEntry(CVxZipWriter::Directory, CVxString::fromStdString(id + "/"), CVxByteArray());
        for (const auto& [name, bytes] : files) {
            zip.addEntry(CVxZipWriter::File, CVxString::fromStdString(id + "/" + name),
                CVxByteArray(bytes.data(), int(bytes.size())));
        }
        zip.close();
        if (zip.status() != CVxZipWriter::NoError)
            std::abort();
    }
    SVxAssetPackageHeader header;
    header.version = 2;
    header.packageType = std::uint32_t(type);
    if (writeAssetPackageContainer(zipPath, path, header) != 0)
        std::abort();
    return path;
}

std::string bytesOf(const CVxString& path)
{
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly))
        std::abort();
    const CVxByteArray bytes = file.readAll();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

bool installedAs(const char* id, int type)
{
    return g_manager->getAssetPackageStatus(CVxString(id), type) == CVxAssetPackage::StatusReady;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    VxSetLogLevel(0); // every broken package logs
    static const CFuzzScratchFolder scratch("fuzz-template-inner-assets");
    g_scratch = &scratch;
    // The manager's folders, the installed packages' and its work folders, lie in the scratch folder.
    setenv("HOME", scratch.path().toUtf8().constData(), 1);
    setenv("XDG_DATA_HOME", scratch.pathOf("data").toUtf8().constData(), 1);
    setenv("TMPDIR", scratch.path().toUtf8().constData(), 1);
    static QCoreApplication application(*argc, *argv);
    g_manager = std::make_unique<CVxAssetPackageManager>();
    std::atexit([] { g_manager.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInputParts parts(data, size);
    FileList templateFiles { { "info.json", parts.nextPart() } };
    const std::string description = parts.nextPart();
    if (!description.empty())
        templateFiles.push_back({ "template.xml", description });
    std::vector<SInnerAsset> inner;
    for (const char* id : kInnerIds) {
        if (parts.atEnd())
            break;
        const int type = kFolderTypes[parts.nextByte() % std::size(kFolderTypes)];
        const std::string meta = parts.nextPart();
        const CVxString container = writeContainer(g_scratch->pathOf("inner.pkg"), type, id,
            { { metaFileOf(type), meta } });
        const std::string folder = type == VxAssetTypeTemplate ? std::string() : assetTypeName(type).toStdString() + "/";
        templateFiles.push_back({ folder + id + ".1.pkg", bytesOf(container) });
        if (type != VxAssetTypeTheme && type != VxAssetTypeTemplate)
            inner.push_back({ type, id });
    }
    const CVxString templateFile = writeContainer(
        g_scratch->pathOf((std::string(kTemplateId) + ".template").c_str()), VxAssetTypeTemplate, kTemplateId, templateFiles);

    const int result = g_manager->installAssetPackage(templateFile, VxAssetTypeTemplate, true);
    if (result == VxAssetPackageOk) {
        for (const SInnerAsset& asset : inner) {
            if (!installedAs(asset.id, asset.type))
                std::abort();
        }
        if (g_manager->uninstallAssetPackage(CVxString(kTemplateId), VxAssetTypeTemplate) != VxAssetPackageOk)
            std::abort();
        for (const SInnerAsset& asset : inner) {
            if (g_manager->getAssetPackageStatus(CVxString(asset.id), asset.type) != 0)
                std::abort();
        }
    }
    // A template that failed keeps the inner assets that installed; the next input starts afresh.
    g_manager->uninstallAssetPackage(CVxString(kTemplateId), VxAssetTypeTemplate);
    for (const char* id : kInnerIds) {
        for (const int type : kFolderTypes)
            g_manager->uninstallAssetPackage(CVxString(id), type);
    }
    return 0;
}
