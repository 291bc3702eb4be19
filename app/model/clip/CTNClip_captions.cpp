// The captions bound to a clip, kept in its "AutoCaptionlist" attachment.
#include "CTNClip.h"

namespace {

const QString kAutoCaptionKey = QStringLiteral("AutoCaptionlist");

void eraseEntries(TNAutoCaptionList& list, int key, std::int64_t time)
{
    auto [first, last] = list.equal_range(key);
    while (first != last)
        first = first->second == time ? list.erase(first) : std::next(first);
}

} // namespace

QString CTNClip::getAutoCaptionListText() const
{
    return getAttachment(kAutoCaptionKey);
}

TNAutoCaptionList CTNClip::getAutoCaptionList() const
{
    return readAutoCaptionList(getAutoCaptionListText());
}

void CTNClip::setAutoCaptionList(const TNAutoCaptionList& list)
{
    setAttachment(kAutoCaptionKey, autoCaptionListText(list));
}

void CTNClip::addAutoCaption(int key, std::int64_t time)
{
    TNAutoCaptionList list = getAutoCaptionList();
    list.emplace(key, time);
    setAutoCaptionList(list);
}

void CTNClip::addAutoCaptions(const TNAutoCaptionList& added)
{
    TNAutoCaptionList list = getAutoCaptionList();
    for (const auto& [key, time] : added) {
        if (time >= 0)
            list.emplace(key, time);
    }
    setAutoCaptionList(list);
}

void CTNClip::removeAutoCaption(int key, std::int64_t time)
{
    TNAutoCaptionList list = getAutoCaptionList();
    eraseEntries(list, key, time);
    setAutoCaptionList(list);
}

void CTNClip::removeAutoCaptions(const TNAutoCaptionList& removed)
{
    TNAutoCaptionList list = getAutoCaptionList();
    for (const auto& [key, time] : removed) {
        if (time >= 0)
            eraseEntries(list, key, time);
    }
    setAutoCaptionList(list);
}

void CTNClip::moveAutoCaption(int oldKey, std::int64_t oldTime, int newKey, std::int64_t newTime)
{
    TNAutoCaptionList list = getAutoCaptionList();
    eraseEntries(list, oldKey, oldTime);
    auto [first, last] = list.equal_range(newKey);
    const bool held = std::any_of(first, last, [newTime](const auto& entry) { return entry.second == newTime; });
    if (!held)
        list.emplace(newKey, newTime);
    setAutoCaptionList(list);
}
