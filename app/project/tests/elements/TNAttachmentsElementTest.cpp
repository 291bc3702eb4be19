// An SDK object's text attachments as the "attachments" element: written in key order, read back
// onto another object, and a key that is no XML name left out so that the document stays readable.
#include "BridgeTesting.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CVxProjTimelineFilter.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNAttachmentsElement_p.h"
#include "TNXmlText_p.h"

namespace {

class TNAttachmentsElementTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        main = bridge()->createMainTimeline(true);
        ASSERT_TRUE(main);
        // Each turn adds an effect of its own and takes its SDK object into the member, so what is
        // written from first can be read onto a separate object.
        for (CVxRefPtr<CVxProjTimelineFilter>* held : { &first, &second }) {
            CTNTimelineFilter* fx = main->addBuiltinTimelineVideoFx(0, 400000, QStringLiteral("Box Blur"));
            ASSERT_NE(fx, nullptr);
            fx->getVxsFx(held);
        }
    }
    // The fx root keeps the text a whole document when writeAttachments has nothing to write: the
    // result is then an empty fx element.
    static QByteArray written(const CVxProjObject* object)
    {
        CVxByteArray xml;
        CVxXmlStreamWriter writer(&xml);
        writer.writeStartElement(CVxLatin1String("fx"));
        writeAttachments(writer, object);
        writer.writeEndElement();
        return xml.toQByteArray();
    }
    static void read(const QByteArray& xml, CVxProjObject* object)
    {
        CVxXmlStreamReader reader(CVxByteArray::fromQByteArray(xml));
        reader.readNextStartElement();
        // readAttachments has to leave the reader at the end of its element, as skipCurrentElement
        // does, because the loop takes the next end it meets for the end of the root.
        while (reader.readNextStartElement()) {
            if (isElement(reader, "attachments"))
                readAttachments(reader, object);
            else
                reader.skipCurrentElement();
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    }
    static void attach(CVxProjObject& object, const char* key, const QString& value)
    {
        object.setTemplateAttachment(CVxString::fromLatin1(key), CVxString::fromQString(value));
    }
    static QString attachment(const CVxProjObject& object, const char* key)
    {
        return object.getTemplateAttachment(CVxString::fromLatin1(key)).toQString();
    }

    QSharedPointer<CTNTimeline> main;
    CVxRefPtr<CVxProjTimelineFilter> first;
    CVxRefPtr<CVxProjTimelineFilter> second;
};

TEST_F(TNAttachmentsElementTest, AttachmentsGoOutInKeyOrderAndComeBackOnAnotherObject)
{
    EXPECT_EQ(written(first.get()), QByteArray("<fx/>")) << "none";
    // A null object is written like one without attachments.
    EXPECT_EQ(written(nullptr), QByteArray("<fx/>"));
    // The keys are attached with Z before A, so key order in the text cannot come from the order
    // of the calls. The last two are no XML names: one holds spaces, the other starts with a
    // digit.
    attach(*first, "ZVTemplate-FxGroup", QStringLiteral("fxgroup_adjust_1"));
    attach(*first, "Adjust", QStringLiteral("filter0 & \"1\" <é>"));
    attach(*first, "not a name", QStringLiteral("dropped"));
    attach(*first, "1st", QStringLiteral("dropped"));
    const QByteArray xml = written(first.get());
    EXPECT_EQ(xml,
        QByteArray("<fx><attachments><obj Adjust=\"filter0 &amp; &quot;1&quot; &lt;\xc3\xa9&gt;\"/>"
                   "<obj ZVTemplate-FxGroup=\"fxgroup_adjust_1\"/></attachments></fx>"));

    // Reading merges into what the object already holds. Adjust is on both sides and takes the
    // document's value; TagFilter is not in the document and stays.
    attach(*second, "Adjust", QStringLiteral("replaced"));
    attach(*second, "TagFilter", QStringLiteral("kept"));
    read(xml, second.get());
    EXPECT_EQ(attachment(*second, "Adjust"), QStringLiteral("filter0 & \"1\" <é>"));
    EXPECT_EQ(attachment(*second, "ZVTemplate-FxGroup"), QStringLiteral("fxgroup_adjust_1"));
    EXPECT_EQ(attachment(*second, "TagFilter"), QStringLiteral("kept"));
    read(xml, nullptr);
}

TEST_F(TNAttachmentsElementTest, EveryAttributeOfEachObjIsReadAndOtherChildrenArePassedOver)
{
    // Only a and b sit on direct obj children of the list. The key c is on another child, d on an
    // obj inside that child, and e on an obj outside the list.
    read("<fx><attachments><obj a=\"1\" b=\"2\"/><note c=\"3\"><obj d=\"4\"/></note><obj a=\"5\"/>"
         "</attachments><obj e=\"6\"/></fx>",
        first.get());
    EXPECT_EQ(attachment(*first, "a"), QStringLiteral("5")) << "a later key replaces an earlier one";
    EXPECT_EQ(attachment(*first, "b"), QStringLiteral("2"));
    EXPECT_TRUE(attachment(*first, "c").isEmpty());
    EXPECT_TRUE(attachment(*first, "d").isEmpty());
    EXPECT_TRUE(attachment(*first, "e").isEmpty());
}

} // namespace
