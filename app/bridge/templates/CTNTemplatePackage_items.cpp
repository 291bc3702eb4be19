// The item objects of an installed template, their caches and the footages' colours.
#include "CTNTemplatePackage.h"

#include "CTNTemplateCaption.h"
#include "CTNTemplateClipInfo.h"
#include "CTNTemplateCompoundCaption.h"
#include "CTNTemplateFootage.h"
#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"

#include <algorithm>
#include <functional>

namespace {

// Dropped items go once control is back in the event loop: a caller may still hold a pointer to
// one while the cache that owned it is replaced.
template <typename Item, typename... Args> std::shared_ptr<Item> makeItem(Args&&... args)
{
    // std::make_shared takes no deleter, hence the plain new. Item must be a QObject for
    // deleteLater.
    return std::shared_ptr<Item>(new Item(std::forward<Args>(args)...), [](Item* item) { item->deleteLater(); });
}

// Makes an object of every leaf footage, depth first; a footage with inner footages is a group.
// colour(footage, nested) is told of each new one.
void makeLeafFootages(const std::vector<SVxTemplateFootageDesc>& descs, bool nested,
    std::vector<std::shared_ptr<CTNTemplateFootage>>& out,
    const std::function<void(const SVxTemplateFootageDesc&, bool)>& colour)
{
    // Appends to out without clearing it. For a list of footage A and group G with B and C inside,
    // out gets A, B and C, with nested false for A and true for B and C; G itself gets no object.
    // An empty colour function is allowed.
    for (const SVxTemplateFootageDesc& desc : descs) {
        if (!desc.subFootages.empty()) {
            makeLeafFootages(desc.subFootages, true, out, colour);
            continue;
        }
        out.push_back(makeItem<CTNTemplateFootage>(desc));
        if (colour)
            colour(desc, nested);
    }
}

// A footage of several slots is coloured when more than one of them may be replaced, or, for one
// inside a nested template, any of them.
bool isColoured(const SVxTemplateFootageDesc& desc, bool nested)
{
    // Counts the flags of the single uses, not the footage's own flag. With three uses of which
    // one is replaceable, a top-level footage stays plain (1 > 1 fails) and a nested one is
    // coloured (1 > 0). A footage with a single use is not coloured in either case.
    const auto replaceable = std::count_if(
        desc.clipUses.begin(), desc.clipUses.end(), [](const SVxTemplateClipInfo& use) { return use.canReplace; });
    return desc.clipUses.size() > 1 && replaceable > (nested ? 0 : 1);
}

// The pointers handed out own nothing; the cache alone keeps the items.
template <typename Item> void appendRaw(const std::vector<std::shared_ptr<Item>>& cache, std::vector<Item*>& out)
{
    for (const std::shared_ptr<Item>& item : cache)
        out.push_back(item.get());
}

} // namespace

bool CTNTemplatePackage::getTemplateFootages(const QString& templateId, std::vector<SVxTemplateFootageDesc>& footages)
{
    footages.clear();
    if (!m_packageManager) {
        CVxMessageLogger().error("CTNTemplatePackage not hasOk!");
        return false;
    }
    if (templateId.isEmpty()) {
        CVxMessageLogger().error("getTemplateFootages::templateId is empty!");
        return false;
    }
    return m_packageManager->getTemplateFootages(CVxString::fromQString(templateId), footages);
}

bool CTNTemplatePackage::getTemplateFootages(const QString& templateId, std::vector<CTNTemplateFootage*>& footages)
{
    footages.clear();
    // An empty cache counts as not loaded, so a template without footages is asked of the SDK at
    // each call.
    if (!m_footages.empty() && m_currentTemplateId == templateId) {
        appendRaw(m_footages, footages);
        return true;
    }
    // Cleared before the query because makeLeafFootages appends. After a failed query the footages
    // and colours are therefore empty, and the next call asks the SDK again.
    m_footages.clear();
    m_footageColors.clear();
    std::vector<SVxTemplateFootageDesc> descs;
    if (!getTemplateFootages(templateId, descs)) {
        CVxMessageLogger().error("getTemplateFootages failed!");
        return false;
    }
    int counter = 0;
    makeLeafFootages(descs, false, m_footages, [&](const SVxTemplateFootageDesc& desc, bool nested) {
        if (!isColoured(desc, nested))
            return;
        // The counter moves on for coloured footages only, so plain ones use up no colour. The
        // fourteenth coloured footage has counter 13, and 13 % 13 = 0 gives it the first colour
        // again.
        m_footageColors.insert(desc.id.toQString(), m_colors.at(counter % m_colors.size()));
        ++counter;
    });
    appendRaw(m_footages, footages);
    m_currentTemplateId = templateId;
    return true;
}

bool CTNTemplatePackage::getTemplateClipInfos(const QString& templateId, std::vector<CTNTemplateClipInfo*>& clipInfos)
{
    clipInfos.clear();
    if (!m_clipInfos.empty() && m_currentTemplateId == templateId) {
        appendRaw(m_clipInfos, clipInfos);
        return true;
    }
    if (!m_packageManager) {
        CVxMessageLogger().error("CTNTemplatePackage not hasOk!");
        return false;
    }
    if (templateId.isEmpty()) {
        CVxMessageLogger().error("getTemplateClipInfos::templateId is empty!");
        return false;
    }
    std::vector<CTNTemplateFootage*> footages;
    if (!getTemplateFootages(templateId, footages)) {
        CVxMessageLogger().error("getTemplateFootages failed!");
        return false;
    }
    m_clipInfos.clear();
    for (CTNTemplateFootage* footage : footages) {
        // The reference stays valid through the loop, since the footage object lives in
        // m_footages.
        const SVxTemplateFootageDesc& desc = footage->desc();
        if (desc.type == VxTemplateFootageAudio)
            continue;
        for (SVxTemplateClipInfo use : desc.clipUses) {
            // use is a copy, so putting the footage's flag over it leaves the footage's own record
            // unchanged.
            use.canReplace = desc.canReplace;
            m_clipInfos.push_back(makeItem<CTNTemplateClipInfo>(desc.id.toQString(), use));
            // Registered before the sort below, which moves only the shared pointers; the slot
            // objects keep their addresses.
            footage->addClipInfo(m_clipInfos.back().get());
        }
    }
    // Slots at (in point 40, track 0), (0, 1) and (0, 0) come out as (0, 0), (0, 1), (40, 0). The
    // stable sort keeps slots equal in both in the order of their footages.
    std::stable_sort(m_clipInfos.begin(), m_clipInfos.end(), [](const auto& left, const auto& right) {
        const SVxTemplateClipInfo& a = left->clipInfo();
        const SVxTemplateClipInfo& b = right->clipInfo();
        return a.inPoint != b.inPoint ? a.inPoint < b.inPoint : a.trackIndex < b.trackIndex;
    });
    appendRaw(m_clipInfos, clipInfos);
    m_currentTemplateId = templateId;
    return true;
}

namespace {

// What the caption and compound caption lists differ in: their records, the SDK query and the
// texts of the records logged.
template <typename Desc> struct SCaptionQuery {
    // Called only after the manager was found not null, so the function may use it unchecked.
    std::function<bool(const CVxString&, std::vector<Desc>&)> ask;
    // Both texts are string literals that the query does not own. They are logged through "%s", so
    // they are not read as a format.
    const char* emptyIdText;
    const char* failedText;
};

// The replaceable captions (or compound captions) of the template, from the cache while it holds
// those of the current template.
template <typename Item, typename Desc>
bool replaceableCaptions(const CVxAssetPackageManager* manager, QString& currentId,
    std::vector<std::shared_ptr<Item>>& cache, const QString& templateId, std::vector<Item*>& out,
    const SCaptionQuery<Desc>& query)
{
    out.clear();
    if (!cache.empty() && currentId == templateId) {
        appendRaw(cache, out);
        return true;
    }
    if (!manager) {
        CVxMessageLogger().error("CTNTemplatePackage not hasOk!");
        return false;
    }
    if (templateId.isEmpty()) {
        CVxMessageLogger().error("%s", query.emptyIdText);
        return false;
    }
    std::vector<Desc> descs;
    // The old cache is cleared only after this query has succeeded; a failure leaves the cache and
    // the current id as they were.
    if (!query.ask(CVxString::fromQString(templateId), descs)) {
        CVxMessageLogger().error("%s", query.failedText);
        return false;
    }
    cache.clear();
    // The new items are not linked to a caption yet, and their setText changes nothing until they
    // are.
    for (const Desc& desc : descs)
        cache.push_back(makeItem<Item>(desc));
    appendRaw(cache, out);
    currentId = templateId;
    return true;
}

} // namespace

bool CTNTemplatePackage::getCanReplaceTemplateCaptions(
    const QString& templateId, std::vector<CTNTemplateCaption*>& captions)
{
    const SCaptionQuery<SVxTemplateCaptionDesc> query
        = { [this](const CVxString& id, std::vector<SVxTemplateCaptionDesc>& descs) {
               return m_packageManager->getTemplateCaptions(id, descs);
           },
              "getCanReplaceTemplateCaptions::templateId is empty!", "packagemanager::GetTemplateCaptions failed!" };
    return replaceableCaptions(m_packageManager, m_currentTemplateId, m_captions, templateId, captions, query);
}

bool CTNTemplatePackage::getCanReplaceTemplateCompoundCaptions(
    const QString& templateId, std::vector<CTNTemplateCompoundCaption*>& captions)
{
    const SCaptionQuery<SVxTemplateCompoundCaptionDesc> query
        = { [this](const CVxString& id, std::vector<SVxTemplateCompoundCaptionDesc>& descs) {
               return m_packageManager->getTemplateCompoundCaptions(id, descs);
           },
              "getCanReplaceTemplateCompoundCaptions::templateId is empty!",
              "packagemanager::GetTemplateCompoundCaptions failed!" };
    return replaceableCaptions(m_packageManager, m_currentTemplateId, m_compoundCaptions, templateId, captions, query);
}

unsigned CTNTemplatePackage::getTemplateClipCount(const QString& templateId)
{
    // Works on fresh records and temporary footage objects, so the caches, the current id and the
    // pointers callers hold are not touched.
    std::vector<SVxTemplateFootageDesc> descs;
    if (!getTemplateFootages(templateId, descs)) {
        CVxMessageLogger().error("getTemplateFootages failed!");
        return 0;
    }
    std::vector<std::shared_ptr<CTNTemplateFootage>> footages;
    makeLeafFootages(descs, false, footages, nullptr);
    unsigned count = 0;
    for (const std::shared_ptr<CTNTemplateFootage>& footage : footages) {
        const SVxTemplateFootageDesc& desc = footage->desc();
        // A replaceable footage with two uses adds 2; sound, or a footage that may not be
        // replaced, adds nothing, whatever the flags of its single uses.
        if (desc.type != VxTemplateFootageAudio && desc.canReplace)
            count += unsigned(desc.clipUses.size());
    }
    return count;
}

unsigned CTNTemplatePackage::getTemplateFootageCount(const QString& templateId)
{
    // The pointer vector selects the cached overload, so this count can replace the footage cache
    // and the colours.
    std::vector<CTNTemplateFootage*> footages;
    return getTemplateFootages(templateId, footages) ? unsigned(footages.size()) : 0;
}

QString CTNTemplatePackage::getFootageColor(const QString& templateId, const QString& footageId) const
{
    if (templateId != m_currentTemplateId)
        return QString();
    // Also empty for a footage that was given no colour, since value() returns an empty string for
    // a missing key.
    return m_footageColors.value(footageId);
}

void CTNTemplatePackage::resetCache()
{
    // The dropped items stay alive until the event loop deletes them. The package manager is kept,
    // so the next query fills its cache anew.
    m_currentTemplateId.clear();
    m_footages.clear();
    m_clipInfos.clear();
    m_captions.clear();
    m_compoundCaptions.clear();
    m_footageColors.clear();
}
