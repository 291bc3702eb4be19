/*
 * Turns the JSON text of a speech reply into words, moves those words to their time on the
 * timeline and cuts them into captions. The steps run in that order: parseSpeechReply fills words
 * with begins counted inside the piece's audio, placeWords rewrites them as timeline begins, and
 * buildCaptions reads them without changing the result. placeWords must run once per set of words,
 * since a second call would shift and scale them again. Begins stay in units of 10 ms until
 * buildCaptions multiplies them by 10.
 */
#include "CTNSpeechResult.h"

#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"

#include <algorithm>

namespace {

// A caption lasts at least this long, and a gap this long before the word after a mark starts a
// new caption there.
constexpr int kSpeechMinCaptionMs = 800;
constexpr int kSpeechMaxCaptionMs = 4000;

// Begins far enough apart to hold every real reply; a reply's numbers beyond them are clamped, so
// that times in milliseconds (begin x 10) always fit.
constexpr double kSpeechLatestBegin = 200000000.0;

// A whole number of a reply, clamped into an int; the fallback for anything but a number.
int replyInteger(const CVxJsonValue& value, int fallback, double low = -2147483648.0, double high = 2147483647.0)
{
    if (value.type() != CVxJsonValue::Double)
        return fallback;
    const double number = value.toDouble();
    // NaN is the one value unequal to itself, and the clamp would let it through to the cast.
    // Casting a double outside int's range is undefined, so the clamp comes first; the cast then
    // drops the fraction, 12.9 giving 12.
    return number != number ? fallback : int(std::clamp(number, low, high));
}

CVxJsonValue member(const CVxJsonObject& object, const char* key)
{
    return object.value(CVxLatin1String(key));
}

QString firstCandidateText(const STNSpeechWord& word)
{
    return word.candidates.isEmpty() ? QString() : word.candidates.first().text;
}

STNSpeechWord readSpeechWord(const CVxJsonObject& object, int key)
{
    STNSpeechWord word;
    word.clipKey = key;
    word.begin = replyInteger(member(object, "bg"), 0, 0.0, kSpeechLatestBegin);
    const CVxJsonArray candidates = member(object, "cw").toArray();
    for (int i = 0; i < candidates.size(); ++i) {
        const CVxJsonValue value = candidates.at(i);
        if (value.type() != CVxJsonValue::Object)
            continue;
        const CVxJsonObject candidate = value.toObject();
        STNSpeechCandidate entry;
        if (const CVxJsonValue score = member(candidate, "sc"); score.type() == CVxJsonValue::Double)
            entry.score = float(std::clamp(score.toDouble(), -1e30, 1e30));
        if (const CVxJsonValue text = member(candidate, "w"); text.type() == CVxJsonValue::String)
            entry.text = text.toString().toQString();
        // Appended even without a text: placeWords then keeps the word, and buildCaptions skips it
        // if the empty candidate is the first.
        word.candidates.append(entry);
    }
    return word;
}

} // namespace

CTNSpeechResult::CTNSpeechResult(QObject* parent)
    : QObject(parent)
{
}

bool isSpeechBreakMark(const QString& text)
{
    static const QStringList marks = { QStringLiteral("\uFF0C"), QStringLiteral(","), QStringLiteral("\u3002"),
        QStringLiteral("\uFF1F"), QStringLiteral("."), QStringLiteral("?") };
    return marks.contains(text);
}

bool isSpeechReply(const QString& reply)
{
    return !CVxJsonDocument::fromJson(CVxString::fromQString(reply).toUtf8()).isNull();
}

bool parseSpeechReply(const QString& reply, int key, CTNSpeechResult* result)
{
    // The SDK's reader: Qt 5.15's leaks the values of a repeated key, and a recognition sends many
    // replies.
    const CVxJsonDocument document = CVxJsonDocument::fromJson(CVxString::fromQString(reply).toUtf8());
    if (!result || !document.isObject())
        return true;
    const CVxJsonObject root = document.object();
    result->code = replyInteger(member(root, "code"), result->code);
    if (const CVxJsonValue message = member(root, "message"); message.type() == CVxJsonValue::String)
        result->message = message.toString().toQString();
    if (const CVxJsonValue sid = member(root, "sid"); sid.type() == CVxJsonValue::String)
        result->sid = sid.toString().toQString();
    const CVxJsonObject data = member(root, "data").toObject();
    result->status = replyInteger(member(data, "status"), result->status);
    const CVxJsonObject recognised = member(data, "result").toObject();
    result->sn = replyInteger(member(recognised, "sn"), result->sn);
    if (const CVxJsonValue ls = member(recognised, "ls"); ls.type() == CVxJsonValue::Bool)
        result->ls = ls.toBool();
    QList<STNSpeechWord> words;
    const CVxJsonArray spoken = member(recognised, "ws").toArray();
    for (int i = 0; i < spoken.size(); ++i)
        if (const CVxJsonValue value = spoken.at(i); value.type() == CVxJsonValue::Object)
            words.append(readSpeechWord(value.toObject(), key));
    // Replaces the list even when the reply brought no words, unlike the fields above, which keep
    // their old value.
    result->words = words;
    return true;
}

void CTNSpeechResult::placeWords(std::int64_t inPoint, std::int64_t offset, double speed)
{
    if (speed <= 0)
        speed = 1.0;
    QList<STNSpeechWord> placed;
    for (const STNSpeechWord& word : qAsConst(words)) {
        if (word.candidates.isEmpty())
            continue;
        STNSpeechWord moved = word;
        // Microseconds / 10000 gives units of 10 ms; speed scales the source time but not the
        // clip's place. With inPoint 2000000, offset 15000000, begin 100 and speed 2: 200 + (1500
        // + 100) / 2 = 1000, which is 10 s.
        const double time = double(inPoint) / 10000.0 + (double(offset) / 10000.0 + word.begin) / speed;
        moved.begin = int(std::clamp(time, 0.0, kSpeechLatestBegin));
        // The recogniser gives a mark after the first word no time of its own: it ends the word before.
        if (!placed.isEmpty() && word.begin == 0 && isSpeechBreakMark(word.candidates.first().text)
            && placed.last().begin > 0)
            moved.begin = placed.last().begin;
        placed.append(moved);
    }
    words = placed;
}

QList<STNCaptionRecord> CTNSpeechResult::buildCaptions() const
{
    QList<STNCaptionRecord> captions;
    const auto startCaption = [&](int start) {
        STNCaptionRecord caption;
        caption.start = start;
        caption.duration = kSpeechMinCaptionMs;
        caption.clipIndexInTrack = clipIndexInTrack;
        caption.trackIndex = trackIndex;
        caption.clipType = clipType;
        captions.append(caption);
    };
    const int count = words.size();
    int previousKey = 0;
    for (int k = 0; k < count; ++k) {
        const STNSpeechWord& word = words[k];
        const QString text = firstCandidateText(word);
        const bool mark = isSpeechBreakMark(text);
        // A mark at the very start has no caption to end and is dropped.
        if (text.isEmpty() || (k == 0 && mark))
            continue;
        if (captions.isEmpty() || word.clipKey != previousKey) {
            // A clip's last caption would otherwise end where it starts.
            if (!captions.isEmpty())
                captions.last().duration = qMax(captions.last().duration, kSpeechMinCaptionMs);
            startCaption(word.begin * 10);
        }
        previousKey = word.clipKey;
        STNCaptionRecord& caption = captions.last();
        caption.text += text;
        // Words carry no end, so the caption reaches to the begin of its newest word: start 1000
        // and begin 250 give 1500 ms. A begin of 0 leaves the duration alone.
        if (word.begin > 0)
            caption.duration = word.begin * 10 - caption.start;
        const bool last = k == count - 1;
        if (mark && !last) {
            const STNSpeechWord& next = words[k + 1];
            // The gap counts from the caption's end. Start 1000, duration 2000 and a next begin of
            // 390 leave 900 ms, so the next caption starts at 3900 and the pause stays empty. A
            // next begin of 350 leaves 500: a caption of 800 ms or more is then followed by one
            // starting at the mark, and a shorter one takes further words.
            if (!next.candidates.isEmpty()
                && next.begin * 10 - caption.start - caption.duration >= kSpeechMinCaptionMs) {
                caption.duration = qMax(caption.duration, kSpeechMinCaptionMs);
                startCaption(next.begin * 10);
            } else if (caption.duration >= kSpeechMinCaptionMs) {
                startCaption(word.begin * 10);
            }
            continue;
        }
        if (last) {
            caption.duration = qMax(caption.duration, kSpeechMinCaptionMs);
            break;
        }
        const QString nextText = firstCandidateText(words[k + 1]);
        // The mark joins this caption in the next pass, even where it takes the text past
        // maxCaptionChars, so the length check below never parts a word from its mark.
        if (isSpeechBreakMark(nextText))
            continue;
        // With the default limit of 13, 11 units and a next word of 3 make 14 and break, while a
        // next word of 2 still fits. The new caption starts at the begin of the word just added,
        // not of the next one; for a timed word that is where this caption ends, so the two touch.
        if (caption.text.size() + nextText.size() > maxCaptionChars || caption.text.size() >= maxCaptionChars
            || caption.duration >= kSpeechMaxCaptionMs)
            startCaption(word.begin * 10);
    }
    return captions;
}
