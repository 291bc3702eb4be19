/*
 * Keeps the info and meshes of one "line stroking" use in step with its path or text parameter. An
 * update first takes over the effect's caches, then returns early when the same source is already
 * held, and otherwise hands the old info back before it loads the new one. A file goes through the
 * info cache and is parsed only on a miss, while a text is parsed here and owned. Either way Use()
 * fetches the meshes, and a failure before that leaves the previous set in place.
 */
#include "CVxLineStrokingContext_p.h"

#include "CVxFile.h"
#include "CVxJsonDocument.h"
#include "CVxMessageLogger.h"

void CVxLineStrokingContext::HandBack()
{
    if (m_borrowed && m_caches.infos)
        m_caches.infos->put(m_borrowed);
    m_borrowed = nullptr;
    // An owned info takes its meshes with it; a context drawing them keeps its share.
    if (m_owned && m_caches.meshes)
        m_caches.meshes->Drop(*m_owned);
    m_owned.reset();
}

void CVxLineStrokingContext::TakeCaches(const SVxLineStrokingCaches& caches)
{
    if (caches.infos != m_caches.infos || caches.meshes != m_caches.meshes) {
        // The borrowed info must return to the cache it came from, so this runs before m_caches is
        // replaced.
        HandBack();
        m_caches = caches;
    }
}

void CVxLineStrokingContext::Use(const CVxLineStrokingInfo& info)
{
    if (m_caches.meshes)
        m_meshSet = m_caches.meshes->GetMeshSet(info);
}

void CVxLineStrokingContext::UpdateFromFile(const SVxLineStrokingCaches& caches, const CVxString& path)
{
    TakeCaches(caches);
    if (m_fromFile) {
        if (path == m_filePath)
            return;
        HandBack();
        m_filePath = CVxString();
    } else {
        HandBack();
        m_infoString = CVxString();
        m_fromFile = true;
    }
    if (path.isEmpty())
        return;
    if (m_caches.infos) {
        if (CVxLineStrokingInfo* hit = m_caches.infos->acquire(path)) {
            m_borrowed = hit;
            m_filePath = path;
            Use(*hit);
            return;
        }
    }
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error("Failed to open line stroking info file %s", path.toUtf8().constData());
        return;
    }
    const CVxJsonDocument document = CVxJsonDocument::fromJson(file.readAll());
    std::unique_ptr<CVxLineStrokingInfo> info = document.isNull() ? nullptr : ParseLineStrokingInfo(document);
    if (!info) {
        CVxMessageLogger().error("Line stroking info file: %s is invalid!", path.toUtf8().constData());
        return;
    }
    // Kept because info may be emptied by add() or by the move below; the object itself lives on
    // in the cache or in m_owned, so Use() can still read it.
    CVxLineStrokingInfo* parsed = info.get();
    // Refused only when another loader added the path first: this context keeps its own.
    m_borrowed = m_caches.infos && m_caches.infos->add(path, info) ? parsed : nullptr;
    if (!m_borrowed)
        m_owned = std::move(info);
    m_filePath = path;
    Use(*parsed);
}

void CVxLineStrokingContext::UpdateFromString(const SVxLineStrokingCaches& caches, const CVxString& text)
{
    TakeCaches(caches);
    if (m_fromFile) {
        HandBack();
        m_filePath = CVxString();
        m_fromFile = false;
    } else {
        if (text == m_infoString)
            return;
        HandBack();
        m_infoString = CVxString();
    }
    if (text.isEmpty())
        return;
    const CVxByteArray utf8 = text.toUtf8();
    const CVxJsonDocument document = CVxJsonDocument::fromJson(utf8);
    m_owned = document.isNull() ? nullptr : ParseLineStrokingInfo(document);
    if (!m_owned) {
        CVxMessageLogger().error("Line stroking info string: %s is invalid!", utf8.constData());
        return;
    }
    // Stored only after a successful parse, so the early return above is not taken for a text that
    // failed.
    m_infoString = text;
    Use(*m_owned);
}

void CVxLineStrokingContext::ReleaseInfo()
{
    HandBack();
    m_filePath = CVxString();
    m_infoString = CVxString();
    m_fromFile = false;
}
