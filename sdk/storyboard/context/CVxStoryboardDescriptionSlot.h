#pragma once

#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardInstanceContextCache.h"
#include "CVxString.h"

#include <functional>
#include <memory>

// The description that one storyboard or wipe effect context shows, and the instance contexts of
// its filters. A description read from a file belongs to its parser's shared table, by the path
// as given; one read from a string is owned here. The slot moves between empty, file mode with a
// shared description, and string mode with an owned one; a load of what it already shows reads
// nothing. Used by the thread that renders the context's effect instance.
class CVxStoryboardDescriptionSlot {
public:
    using InstanceContextsFactory = std::function<std::unique_ptr<CVxStoryboardInstanceContextCache>()>;

    // parseFlags are the EVxStoryboardParseFlag bits descriptions are read with; a wipe slot keeps
    // a file path that held no description, so that it is not read again.
    CVxStoryboardDescriptionSlot(int parseFlags, InstanceContextsFactory makeInstanceContexts);
    // Gives no description back: ReleaseDescription does that.
    ~CVxStoryboardDescriptionSlot();
    CVxStoryboardDescriptionSlot(const CVxStoryboardDescriptionSlot&) = delete;
    CVxStoryboardDescriptionSlot& operator=(const CVxStoryboardDescriptionSlot&) = delete;

    // Failures are logged; the slot then holds no description.
    void LoadFile(CVxStoryboardDescParser* parser, const CVxString& path);
    void LoadString(CVxStoryboardDescParser* parser, const CVxString& text);
    // The description returned to the table or deleted, the strings emptied, back to file mode.
    void ReleaseDescription();
    // The instance contexts' effect contexts finished, then the cache destroyed.
    void FinishInstanceContexts();
    void DropInstanceContexts() { m_instanceContexts.reset(); }

    CVxStoryboardDescParser* parser() const { return m_parser; }
    CVxStoryboardDescription* description() const { return m_description; }
    CVxStoryboardInstanceContextCache* instanceContexts() const { return m_instanceContexts.get(); }
    bool fileMode() const { return m_fileMode; }
    const CVxString& descriptionPath() const { return m_descriptionPath; }
    // The folder part of the path, the base of the description's relative file names.
    const CVxString& descriptionFolder() const { return m_descriptionFolder; }
    const CVxString& descriptionText() const { return m_descriptionText; }

private:
    bool wipe() const;
    // Drops the instance contexts and gives the description back by its mode.
    void dropDescription();
    void rebuildInstanceContexts();
    void setPath(const CVxString& path);
    void clearPath();
    // The file's first "storyboard" element into *out (null without one); false, logged, when the
    // file is missing or cannot be opened.
    bool readFile(const CVxString& path, std::unique_ptr<CVxStoryboardDescription>* out);

    const int m_parseFlags;
    const InstanceContextsFactory m_makeInstanceContexts;
    bool m_fileMode = true;
    CVxStoryboardDescParser* m_parser = nullptr;
    CVxStoryboardDescription* m_description = nullptr; // shared in file mode
    std::unique_ptr<CVxStoryboardDescription> m_ownedDescription; // string mode
    std::unique_ptr<CVxStoryboardInstanceContextCache> m_instanceContexts;
    CVxString m_descriptionPath;
    CVxString m_descriptionFolder;
    CVxString m_descriptionText;
};
