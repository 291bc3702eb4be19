/*
 * Loads a storyboard description from a file or a string and keeps the filters' instance contexts
 * in step with it. Each load first compares its input with what is remembered, then drops the old
 * description, reads the new one and rebuilds the contexts. The mode flag decides how a
 * description is given back: file mode releases it to the parser's shared table, string mode
 * deletes the owned object. The flag may therefore change only after the old description is gone.
 */
#include "CVxStoryboardDescriptionSlot.h"

#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"

namespace {

// The first "storyboard" element of the reader's document; other top-level elements are skipped.
std::unique_ptr<CVxStoryboardDescription> readStoryboard(
    CVxStoryboardDescParser* parser, CVxXmlStreamReader& reader, int flags)
{
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (reader.name() == CVxLatin1String("storyboard"))
            return parser->CreateDescription(reader, flags);
        // Skips the children too, so a "storyboard" nested inside another top-level element is not
        // found.
        reader.skipCurrentElement();
    }
    return nullptr;
}

} // namespace

CVxStoryboardDescriptionSlot::CVxStoryboardDescriptionSlot(int parseFlags, InstanceContextsFactory makeInstanceContexts)
    : m_parseFlags(parseFlags)
    , m_makeInstanceContexts(std::move(makeInstanceContexts))
{
}

CVxStoryboardDescriptionSlot::~CVxStoryboardDescriptionSlot() = default;

bool CVxStoryboardDescriptionSlot::wipe() const
{
    return (m_parseFlags & VxStoryboardParseWipe) != 0;
}

void CVxStoryboardDescriptionSlot::LoadFile(CVxStoryboardDescParser* parser, const CVxString& path)
{
    m_parser = parser;
    if (m_fileMode) {
        if (path == m_descriptionPath)
            return;
        dropDescription();
        clearPath();
    } else {
        // The slot is still in string mode here, so this deletes the owned description; with the
        // flag set first it would be released to a table it never came from.
        dropDescription();
        m_descriptionText = CVxString();
        m_fileMode = true;
    }
    // A path the table already holds is taken from there, without opening the file.
    if (CVxStoryboardDescription* shared = parser->sharedDescriptions().Acquire(path)) {
        m_description = shared;
        setPath(path);
        rebuildInstanceContexts();
        return;
    }
    std::unique_ptr<CVxStoryboardDescription> read;
    // The old path is already cleared and the new one not yet set, so after a failure the next
    // load of the same path tries the file again.
    if (!readFile(path, &read))
        return;
    if (!read && !wipe()) {
        CVxMessageLogger().error() << "Invalid storyboard description file " << path;
        return;
    }
    // A wipe path that held no description is kept all the same, so it is not read again; the
    // table says "Try to add a null object!".
    m_description = parser->sharedDescriptions().Add(path, std::move(read));
    rebuildInstanceContexts();
    setPath(path);
}

bool CVxStoryboardDescriptionSlot::readFile(const CVxString& path, std::unique_ptr<CVxStoryboardDescription>* out)
{
    if (!CVxFileInfo::exists(path)) {
        CVxMessageLogger().error() << "Description file " << path << " doesn't exists!";
        return false;
    }
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open file " << path << " due to " << file.errorString();
        return false;
    }
    CVxXmlStreamReader reader(&file);
    *out = readStoryboard(m_parser, reader, m_parseFlags);
    file.close();
    return true;
}

void CVxStoryboardDescriptionSlot::LoadString(CVxStoryboardDescParser* parser, const CVxString& text)
{
    m_parser = parser;
    if (m_fileMode) {
        // Must run before the flag changes, so that the shared description goes back to its table.
        dropDescription();
        clearPath();
        m_fileMode = false;
    } else {
        if (text == m_descriptionText)
            return;
        dropDescription();
        m_descriptionText = CVxString();
    }
    CVxXmlStreamReader reader(text);
    m_ownedDescription = readStoryboard(parser, reader, m_parseFlags);
    // The plain pointer is what readers use in both modes; in string mode it only views the owned
    // object.
    m_description = m_ownedDescription.get();
    if (m_description)
        rebuildInstanceContexts();
    // Remembered also when it held no storyboard, so that the same text is not read again.
    m_descriptionText = text;
}

// Leaves the instance contexts alone, unlike dropDescription. A caller that wants them finished
// calls FinishInstanceContexts first.
void CVxStoryboardDescriptionSlot::ReleaseDescription()
{
    if (m_description && m_fileMode)
        m_parser->sharedDescriptions().Release(m_description);
    m_description = nullptr;
    m_ownedDescription.reset();
    clearPath();
    m_descriptionText = CVxString();
    m_fileMode = true;
}

void CVxStoryboardDescriptionSlot::FinishInstanceContexts()
{
    if (!m_instanceContexts)
        return;
    m_instanceContexts->FinishEffectContexts();
    m_instanceContexts.reset();
}

void CVxStoryboardDescriptionSlot::dropDescription()
{
    if (!m_description)
        return;
    // These contexts were made for the old description's filters, so they go before it does.
    m_instanceContexts.reset();
    if (m_fileMode)
        m_parser->sharedDescriptions().Release(m_description);
    m_description = nullptr;
    m_ownedDescription.reset();
}

void CVxStoryboardDescriptionSlot::rebuildInstanceContexts()
{
    // Destroys the old cache before the factory runs; the assignment alone would keep both alive
    // for a moment.
    m_instanceContexts.reset();
    m_instanceContexts = m_makeInstanceContexts();
}

void CVxStoryboardDescriptionSlot::setPath(const CVxString& path)
{
    m_descriptionPath = path;
    m_descriptionFolder = CVxFileInfo(path).path();
}

void CVxStoryboardDescriptionSlot::clearPath()
{
    m_descriptionPath = CVxString();
    m_descriptionFolder = CVxString();
}
