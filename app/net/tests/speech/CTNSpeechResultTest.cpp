// Dictation replies read leniently, words placed on the timeline's axis, and the captions cut from
// them at marks, gaps, 13 characters and 4 seconds.
#include "CTNSpeechResult.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

STNSpeechWord speechWord(const QString& text, int begin, int key = 0)
{
    STNSpeechWord word;
    word.begin = begin;
    word.clipKey = key;
    if (!text.isNull())
        word.candidates.append({ 0.0f, text });
    return word;
}

QStringList captionTexts(const QList<STNCaptionRecord>& captions)
{
    QStringList texts;
    for (const STNCaptionRecord& caption : captions)
        texts << QStringLiteral("%1@%2+%3").arg(caption.text).arg(caption.start).arg(caption.duration);
    return texts;
}

TEST(CTNSpeechResultTest, ReadsEveryFieldAndKeepsDefaultsForMissingOrMistypedOnes)
{
    CTNSpeechResult full;
    parseSpeechReply(QStringLiteral(R"({"code":0,"message":"success","sid":"iat1","data":{"status":2,
        "result":{"sn":3,"ls":true,"ws":[{"bg":12,"cw":[{"w":"今天","sc":0.5},{"w":"金田"}]},{"bg":40},
        {"bg":"x","cw":[7,{"w":"。"}]}]}}})"),
        7, &full);
    EXPECT_EQ(full.code, 0);
    EXPECT_EQ(full.message, QStringLiteral("success"));
    EXPECT_EQ(full.sid, QStringLiteral("iat1"));
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.sn, 3);
    EXPECT_TRUE(full.ls);
    ASSERT_EQ(full.words.size(), 3);
    EXPECT_EQ(full.words[0].begin, 12);
    EXPECT_EQ(full.words[0].clipKey, 7);
    ASSERT_EQ(full.words[0].candidates.size(), 2);
    EXPECT_EQ(full.words[0].candidates[0].text, QStringLiteral("今天"));
    EXPECT_FLOAT_EQ(full.words[0].candidates[0].score, 0.5f);
    // A word without "cw" is still a word; a candidate that is no object is skipped.
    EXPECT_TRUE(full.words[1].candidates.isEmpty());
    EXPECT_EQ(full.words[2].begin, 0);
    ASSERT_EQ(full.words[2].candidates.size(), 1);

    // Numbers beyond an int are clamped, and a begin so that its milliseconds still fit.
    CTNSpeechResult huge;
    parseSpeechReply(QStringLiteral(R"({"code":1e300,"data":{"status":-1e300,"result":{"sn":1e20,
        "ws":[{"bg":1e300,"cw":[{"w":"a","sc":1e300}]},{"bg":-5,"cw":[{"w":"b"}]}]}}})"),
        0, &huge);
    EXPECT_EQ(huge.code, std::numeric_limits<int>::max());
    EXPECT_EQ(huge.status, std::numeric_limits<int>::min());
    ASSERT_EQ(huge.words.size(), 2);
    EXPECT_EQ(huge.words[1].begin, 0);
    EXPECT_LE(huge.words[0].begin, std::numeric_limits<int>::max() / 10);
    EXPECT_EQ(huge.buildCaptions().value(0).text, QStringLiteral("ab"));

    const char* const unreadable[] = { "", "not json", "[1,2]", R"({"code":"11201","data":[]})",
        R"({"data":{"status":"2","result":{"ws":{"bg":1}}}})" };
    for (const char* reply : unreadable) {
        CTNSpeechResult result;
        EXPECT_TRUE(parseSpeechReply(QString::fromUtf8(reply), 1, &result)) << reply;
        EXPECT_EQ(result.code, -1) << reply;
        EXPECT_EQ(result.status, -1) << reply;
        EXPECT_TRUE(result.words.isEmpty()) << reply;
    }
}

// Of a repeated key the last one is read, and the ones before it leave nothing behind (Qt 5.15's
// reader leaked their values); a raw NUL in a key is read as any other character.
TEST(CTNSpeechResultTest, ARepeatedKeyReadsItsLastValue)
{
    CTNSpeechResult result;
    parseSpeechReply(QStringLiteral(R"({"code":5,"data":{"result":{"ws":[{"bg":1,"cw":[{"w":"old"}]}]},
        "result":{"sn":2,"ws":[{"bg":9,"cw":[{"w":"new"}]}]}},"code":0})"),
        4, &result);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.sn, 2);
    ASSERT_EQ(result.words.size(), 1);
    EXPECT_EQ(result.words[0].begin, 9);
    EXPECT_EQ(result.words[0].candidates.value(0).text, QStringLiteral("new"));

    static const char raw[] = "{\"co\0de\":{\"a\":[1]},\"code\":3}";
    const QString withNul = QString::fromUtf8(raw, int(sizeof raw) - 1);
    EXPECT_TRUE(isSpeechReply(withNul));
    CTNSpeechResult nul;
    parseSpeechReply(withNul, 0, &nul);
    EXPECT_EQ(nul.code, 3);
}

TEST(CTNSpeechResultTest, PlacesWordsByInPointOffsetAndSpeedAndGivesMarksTheTimeBefore)
{
    CTNSpeechResult result;
    result.words = { speechWord(QStringLiteral("a"), 100), speechWord(QString(), 150),
        speechWord(QStringLiteral("，"), 0), speechWord(QStringLiteral("b"), 0) };
    // A clip at 5 s played at double speed, its second piece (15 s into the clip).
    result.placeWords(5000000, 15000000, 2.0);
    ASSERT_EQ(result.words.size(), 3);
    EXPECT_EQ(result.words[0].begin, 1300);
    EXPECT_EQ(result.words[1].begin, 1300);
    // Only a mark takes its neighbour's time.
    EXPECT_EQ(result.words[2].begin, 1250);
}

TEST(CTNSpeechResultTest, CutsCaptionsAtMarksGapsLengthAndDuration)
{
    struct SCase {
        const char* name;
        QList<STNSpeechWord> words;
        QStringList captions;
    };
    QList<STNSpeechWord> ticks;
    for (int second = 0; second < 14; ++second)
        ticks.append(speechWord(QString(QChar('a' + second)), second * 100));
    QList<STNSpeechWord> longWords;
    for (int i = 0; i < 5; ++i)
        longWords.append(speechWord(QStringLiteral("abcd"), 10 + i * 10));
    const SCase cases[] = {
        { "a mark before a gap of 1.5 s ends the caption",
            { speechWord(QStringLiteral("今天"), 10), speechWord(QStringLiteral("天气"), 50),
                speechWord(QStringLiteral("，"), 50), speechWord(QStringLiteral("很好"), 200) },
            { QStringLiteral("今天天气，@100+800"), QStringLiteral("很好@2000+800") } },
        { "a first mark is dropped", { speechWord(QStringLiteral("，"), 0), speechWord(QStringLiteral("好"), 30) },
            { QStringLiteral("好@300+800") } },
        { "four seconds end a caption before thirteen characters do", ticks,
            { QStringLiteral("abcde@0+4000"), QStringLiteral("fghi@4000+4000"), QStringLiteral("jklm@8000+4000"),
                QStringLiteral("n@12000+1000") } },
        { "a caption never grows past thirteen characters", longWords,
            { QStringLiteral("abcdabcdabcd@100+200"), QStringLiteral("abcdabcd@300+800") } },
        // The caption before never lasts no time at all.
        { "another clip starts another caption",
            { speechWord(QStringLiteral("甲"), 10, 0), speechWord(QStringLiteral("乙"), 20, 1) },
            { QStringLiteral("甲@100+800"), QStringLiteral("乙@200+800") } },
    };
    for (const SCase& test : cases) {
        CTNSpeechResult result;
        result.words = test.words;
        const QStringList got = captionTexts(result.buildCaptions());
        EXPECT_EQ(got, test.captions) << test.name << ": " << got.join(QLatin1Char('|')).toStdString();
    }
}

TEST(CTNSpeechResultTest, CaptionsCarryTheResultsClip)
{
    CTNSpeechResult result;
    result.clipIndexInTrack = 2;
    result.trackIndex = 1;
    result.clipType = 1;
    result.words = { speechWord(QStringLiteral("好"), 10) };
    const QList<STNCaptionRecord> captions = result.buildCaptions();
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(captions[0].clipIndexInTrack, 2);
    EXPECT_EQ(captions[0].trackIndex, 1);
    EXPECT_EQ(captions[0].clipType, 1);
    EXPECT_TRUE(CTNSpeechResult().buildCaptions().isEmpty());
}

} // namespace
