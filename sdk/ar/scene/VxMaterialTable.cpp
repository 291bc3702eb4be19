#include "VxMaterialTable.h"

#include "CVxFileInfo.h"
#include "VxARSceneXml_p.h"
#include "VxResolveStoryboardResource.h"

void VxReadMaterialTable(CVxXmlStreamReader& reader, VxMaterialTable* table)
{
    VxReadXmlChildren(reader, [&] {
        if (ARSceneIs(reader.name(), "material")) {
            const CARSceneAttributes values(reader.attributes());
            const CVxString id = values.text("id").toString();
            table->emplace(id, SVxMaterialTableEntry { id, values.text("source").toString() });
        }
        reader.skipCurrentElement();
    });
}

VxMaterialFiles VxLoadMaterialFiles(const CVxString& folder, const VxMaterialTable& table)
{
    VxMaterialFiles files;
    const SVxStoryboardResourceFolder resources { folder, false };
    for (const auto& [id, entry] : table) {
        const CVxString path = VxResolveStoryboardResource(resources, entry.source);
        if (path.isEmpty())
            continue;
        auto file = std::make_unique<CVxMaterialInfoFile>(path);
        if (!file->materials().empty())
            files.emplace(CVxFileInfo(id).completeBaseName(), std::move(file));
    }
    return files;
}
