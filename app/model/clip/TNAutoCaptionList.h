#pragma once

#include <QString>

#include <cstdint>
#include <map>

// The captions bound to a clip, kept in the clip's attachment "AutoCaptionlist": pairs of a
// caption key (its z value) and a time in microseconds, ordered by key, a key possibly more than
// once (in the order the pairs came). The text is "key,time|" for each pair, in order.
using TNAutoCaptionList = std::multimap<int, std::int64_t>;

// Pairs with a negative time are not written.
QString autoCaptionListText(const TNAutoCaptionList& list);
// Pieces that are not two fields are passed over; fields that are no numbers read as 0.
TNAutoCaptionList readAutoCaptionList(const QString& text);
