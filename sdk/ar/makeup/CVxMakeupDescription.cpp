/*
 * Reads a makeup description file into a list of effects plus an index by id. load() is the entry
 * point: it opens the file, finds the "makeup" element, lets each effect read itself and keeps
 * those that have layers and a unique id.
 */
#include "CVxMakeupDescription.h"

#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxMakeupDescriptionEffect.h"
#include "CVxMessageLogger.h"
#include "VxARSceneXml_p.h"

std::unique_ptr<CVxMakeupDescription> CVxMakeupDescription::load(
    CVxMakeupRegistry* registry, const CVxString& path, std::int32_t packageType)
{
    auto description = std::make_unique<CVxMakeupDescription>(registry);
    description->open(path, packageType);
    // Covers both a file that did not open and one whose effects were all dropped.
    if (description->m_effects.empty())
        return nullptr;
    return description;
}

CVxMakeupDescription::CVxMakeupDescription(CVxMakeupRegistry* registry)
    : m_registry(registry)
{
}

CVxMakeupDescription::~CVxMakeupDescription() = default;

void CVxMakeupDescription::open(const CVxString& path, std::int32_t packageType)
{
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open makeup description file " << path << " due to "
                                   << file.errorString();
        return;
    }
    // Set before parsing, because each effect copies the folder into its layer set while it is
    // read.
    m_folder = CVxFileInfo(path).path();
    CVxXmlStreamReader reader(file.readAll());
    file.close();
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (ARSceneIs(reader.name(), "makeup")) {
            readMakeup(reader, packageType);
            break;
        }
        reader.skipCurrentElement();
    }
    // Still -1 during parsing, which is why the type is handed down as an argument.
    m_packageType = packageType;
}

void CVxMakeupDescription::readMakeup(CVxXmlStreamReader& reader, std::int32_t packageType)
{
    VxReadXmlChildren(reader, [&] {
        if (!ARSceneIs(reader.name(), "effect")) {
            reader.skipCurrentElement();
            return;
        }
        auto effect = std::make_unique<CVxMakeupDescriptionEffect>(this);
        effect->read(reader, packageType);
        // An effect skipped for belonging to another feature has no layers either and is dropped
        // here.
        if (!effect->layers().empty())
            addEffect(std::move(effect));
    });
}

void CVxMakeupDescription::addEffect(std::unique_ptr<CVxMakeupDescriptionEffect> effect)
{
    const CVxString& id = effect->id();
    if (id.isEmpty())
        return;
    // The first effect of an id wins; a later one is destroyed on return. The stored pointer stays
    // valid after the move below, since moving a unique_ptr leaves its object in place.
    if (!m_effectsById.emplace(id, effect.get()).second) {
        CVxMessageLogger().error() << "Makeup: more than one effect has the Id: " << id;
        return;
    }
    m_effects.push_back(std::move(effect));
}

const CVxMakeupDescriptionEffect* CVxMakeupDescription::findEffect(const CVxString& id) const
{
    const auto found = m_effectsById.find(id);
    return found == m_effectsById.end() ? nullptr : found->second;
}
