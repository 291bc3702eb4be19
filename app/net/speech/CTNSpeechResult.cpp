#include "CTNSpeechResult.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
int replyInteger(const QJsonValue& value, int fallback, double low = -2147483648.0, double high = 2147483647.0)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    return number != number ? fallback : int(std::clamp(number, low, high));
}

QString firstCandidateText(const STNSpeechWord& word)
{
    return word.candidates.isEmpty() ? QString() : word.candidates.first().text;
}

STNSpeechWord readSpeechWord(const QJsonObject& object, int key)
{
    STNSpeechWord word;
    word.clipKey = key;
    word.begin = replyInteger(object.value(QLatin1String("bg")), 0, 0.0, kSpeechLatestBegin);
    const QJsonArray candidates = object.value(QLatin1String("cw")).toArray();
    for (const QJsonValue& value : candidates) {
        if (!value.isObject())
            continue;
        const QJsonObject candidate = value.toObject();
        STNSpeechCandidate entry;
        if (const QJsonValue score = candidate.value(QLatin1String("sc")); score.isDouble())
            entry.score = float(std::clamp(score.toDouble(), -1e30, 1e30));
        if (const QJsonValue text = candidate.value(QLatin1String("w")); text.isString())
            entry.text = text.toString();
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

bool parseSpeechReply(const QString& reply, int key, CTNSpeechResult* result)
{
    const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8());
    if (!result || !document.isObject())
        return true;
    const QJsonObject root = document.object();
    result->code = replyInteger(root.value(QLatin1String("code")), result->code);
    if (const QJsonValue message = root.value(QLatin1String("message")); message.isString())
        result->message = message.toString();
    if (const QJsonValue sid = root.value(QLatin1String("sid")); sid.isString())
        result->sid = sid.toString();
    const QJsonObject data = root.value(QLatin1String("data")).toObject();
    result->status = replyInteger(data.value(QLatin1String("status")), result->status);
    const QJsonObject recognised = data.value(QLatin1String("result")).toObject();
    result->sn = replyInteger(recognised.value(QLatin1String("sn")), result->sn);
    if (const QJsonValue ls = recognised.value(QLatin1String("ls")); ls.isBool())
        result->ls = ls.toBool();
    QList<STNSpeechWord> words;
    for (const QJsonValue& value : recognised.value(QLatin1String("ws")).toArray())
        if (value.isObject())
            words.append(readSpeechWord(value.toObject(), key));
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
        if (word.begin > 0)
            caption.duration = word.begin * 10 - caption.start;
        const bool last = k == count - 1;
        if (mark && !last) {
            const STNSpeechWord& next = words[k + 1];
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
        if (isSpeechBreakMark(nextText))
            continue;
        if (caption.text.size() + nextText.size() > maxCaptionChars || caption.text.size() >= maxCaptionChars
            || caption.duration >= kSpeechMaxCaptionMs)
            startCaption(word.begin * 10);
    }
    return captions;
}
