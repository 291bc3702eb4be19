// Document type declarations, entity and character references, and namespaces.
#include "CVxXmlStreamReader.h"
#include "VxExpandingEntities.h"
#include "XmlTokenStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// References resolved in content join the text around them into one C(...) token. A bad reference
// in an attribute stops the stream before the start tag is reported, because the tag is read
// whole, while the same reference in content fails after it.
TEST(CVxXmlStreamReaderEntityTest, References)
{
    // When a reference is resolved decides the result. A character reference inside an entity
    // value is replaced as the declaration is read, so &#60; there becomes markup and yields the
    // element b, whereas &#38;e; in content yields plain characters that are not expanded again. A
    // line feed from an entity's text turns into a space in an attribute (l1 l2), but one written
    // as &#10; stays. An undeclared entity is an error unless an external DTD might declare it;
    // then content gives an &u token and the attribute keeps &u; as text, and standalone='yes'
    // makes it an error again.
    const SVxXmlDocumentCase cases[] = {
        { "<a>&lt;&#60;&#x3C;b</a>", "SD <a> C(<<<b) </a> ED" },
        { "<a b='&lt;&#10;&amp;&quot;&apos;'/>", "SD <a b=<\n&\"'> </a> ED" },
        { "<a>&#x1F600;</a>", "SD <a> C(\xF0\x9F\x98\x80) </a> ED" },
        { "<!DOCTYPE a [<!ENTITY e '<b>x</b>'>]><a>1&e;2</a>", "SD DTD <a> C(1) <b> C(x) </b> C(2) </a> ED" },
        { "<!DOCTYPE a [<!ENTITY e 'x&f;'><!ENTITY f 'y'>]><a v='&e;'>&e;</a>", "SD DTD <a v=xy> C(xy) </a> ED" },
        { "<!DOCTYPE a [<!ENTITY e '&#60;b/>'>]><a>&e;</a>", "SD DTD <a> <b> </b> </a> ED" },
        { "<!DOCTYPE a [<!ENTITY e 'l1\nl2'>]><a v='&e;'/>", "SD DTD <a v=l1 l2> </a> ED" },
        { "<!DOCTYPE a [<!ENTITY lt 'no'>]><a>&lt;</a>", "SD DTD <a> C(<) </a> ED" },
        { "<!DOCTYPE a [<!ENTITY e 'one'><!ENTITY e 'two'>]><a>&e;</a>", "SD DTD <a> C(one) </a> ED" },
        { "<!DOCTYPE a [<!ENTITY % p '<!ENTITY e \"pe\">'>%p;]><a>&e;</a>", "SD DTD <a> C(pe) </a> ED" },
        { "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&#38;e;</a>", "SD DTD <a> C(&e;) </a> ED" },
        { "<a>&#0;</a>", "SD <a> ERROR 3 Invalid character reference." },
        { "<a>&#xD800;</a>", "SD <a> ERROR 3 Invalid character reference." },
        { "<a>&#X41;</a>", "SD <a> ERROR 3 Invalid character reference." },
        { "<a>&#x110000;</a>", "SD <a> ERROR 3 Invalid character reference." },
        { "<a>&#99999999999;</a>", "SD <a> ERROR 3 Invalid character reference." },
        { "<a>&nope;</a>", "SD <a> ERROR 3 Entity 'nope' not declared." },
        { "<a b='&nope;'/>", "SD ERROR 3 Entity 'nope' not declared." },
        { "<!DOCTYPE a SYSTEM 'a.dtd'><a b='&u;'>x&u;y</a>", "SD DTD <a b=&u;> C(x) &u C(y) </a> ED" },
        { "<?xml version='1.0' standalone='yes'?><!DOCTYPE a SYSTEM 'a.dtd'><a>&u;</a>",
            "SD DTD <a> ERROR 3 Entity 'u' not declared." },
        { "<!DOCTYPE a [<!ENTITY e '&e;'>]><a>&e;</a>", "SD DTD <a> ERROR 3 Recursive entity detected." },
        { "<!DOCTYPE a [<!ENTITY e '&f;'><!ENTITY f '&e;'>]><a>&e;</a>",
            "SD DTD <a> ERROR 3 Recursive entity detected." },
        { "<!DOCTYPE a [<!ENTITY e '&e;'>]><a b='&e;'/>", "SD DTD ERROR 3 Recursive entity detected." },
        { "<!DOCTYPE a [<!ENTITY e '<b>'>]><a>&e;</a>", "SD DTD <a> ERROR 3 Invalid entity value." },
        { "<!DOCTYPE a [<!NOTATION n SYSTEM 'n'><!ENTITY e SYSTEM 'e.bin' NDATA n>]><a>&e;</a>",
            "SD DTD <a> ERROR 3 Reference to unparsed entity 'e'." },
        { "<!DOCTYPE a [<!ENTITY e SYSTEM 'e.xml'>]><a>x&e;y</a>", "SD DTD <a> C(xy) </a> ED" },
        { "<!DOCTYPE a [<!ENTITY e SYSTEM 'e.xml'>]><a b='&e;'/>",
            "SD DTD ERROR 3 Reference to external entity 'e' in attribute value." },
        { "<!DOCTYPE a [<!NOTATION n SYSTEM 'n'><!ENTITY e SYSTEM 'e.bin' NDATA n>]><a b='&e;'/>",
            "SD DTD ERROR 3 Reference to external entity 'e' in attribute value." },
        { "<!DOCTYPE a [<!ENTITY % p SYSTEM 'p' NDATA n>]><a/>", "SD ERROR 3 NDATA in parameter entity declaration." },
        { "<!DOCTYPE a PUBLIC 'a{b}' 'a.dtd'><a/>", "SD ERROR 3 a{b} is an invalid PUBLIC identifier." },
        { "<!DOCTYPE a PUBLIC '-//A//B' 'a.dtd'><a/>", "SD DTD <a> </a> ED" },
    };
    VxExpectXmlTokenStreams(std::begin(cases), std::end(cases));
}

// The comment and processing instruction inside the brackets come out ahead of DTD, since that
// token is reported once the whole declaration has been read. A star marks an attribute supplied
// from an ATTLIST default; a value written in the tag replaces the default and has no star.
TEST(CVxXmlStreamReaderEntityTest, DocumentTypeDeclarations)
{
    // Of two declarations for one attribute the first holds. Tokenised types lose outer spaces and
    // collapse inner runs, so ' x   y ' gives x y, while CDATA keeps its spaces. An #IMPLIED
    // attribute missing from the tag is not added. Once %p; has referred to an external entity,
    // later entity declarations no longer count, so &e; comes out unresolved instead of as
    // 'dropped'. Input that stops inside the declaration gives ERROR 4, apart from the 3 of
    // malformed input.
    const SVxXmlDocumentCase cases[] = {
        { "<!DOCTYPE a [<!ELEMENT a (#PCDATA|b)*><!ELEMENT b EMPTY><!ELEMENT c ANY>"
          "<!ELEMENT d (a,(b|c)+,d?)><!NOTATION n PUBLIC 'p'><?pi x?><!-- c -->]><a/>",
            "SD ?(pi|x) !( c ) DTD <a> </a> ED" },
        { "<!DOCTYPE a [<!ATTLIST a d CDATA 'v' e (x|y) 'x' f ID #IMPLIED g NMTOKEN #FIXED ' t '>]><a/>",
            "SD DTD <a *d=v *e=x *g=t> </a> ED" },
        { "<!DOCTYPE a [<!ATTLIST a d CDATA 'first'><!ATTLIST a d CDATA 'second'>]><a/>",
            "SD DTD <a *d=first> </a> ED" },
        { "<!DOCTYPE a [<!ATTLIST a d CDATA 'v'>]><a d='w'/>", "SD DTD <a d=w> </a> ED" },
        { "<!DOCTYPE a [<!ATTLIST a t NMTOKEN #IMPLIED c CDATA #IMPLIED>]><a t='  x  ' c='  y  '/>",
            "SD DTD <a t=x c=  y  > </a> ED" },
        { "<!DOCTYPE a [<!ATTLIST a t NMTOKENS #IMPLIED>]><a t=' x   y '/>", "SD DTD <a t=x y> </a> ED" },
        { "<!DOCTYPE a [<!ENTITY e 'v'>", "SD ERROR 4 Premature end of document." },
        { "<!DOCTYPE a [<!BOGUS>]><a/>", "SD ERROR 3 Unexpected '[a-zA-Z]'." },
        { "<!DOCTYPE a [<!ENTITY e '%x;'>]><a/>", "SD ERROR 3 Unexpected '%'." },
        { "<!DOCTYPE a [%undeclared;]><a/>", "SD ERROR 3 Entity 'undeclared' not declared." },
        { "<!DOCTYPE a [<!ENTITY % p SYSTEM 'p.dtd'>%p;<!ENTITY e 'dropped'>]><a>&e;</a>", "SD DTD <a> &e </a> ED" },
        { "<!DOCTYPE a [<!ENTITY % p '%p;'>]><a/>", "SD ERROR 3 Unexpected '%'." },
        { "<!DOCTYPE a [<!ENTITY % p '<!--c-->%p;'>%p;]><a/>", "SD !(c) ERROR 3 Recursive entity detected." },
    };
    VxExpectXmlTokenStreams(std::begin(cases), std::end(cases));
}

// Mixed content must start with #PCDATA, and needs its closing star as soon as it names an
// element. Other groups keep the separator they first used: after the comma in (a,b|c) the bar is
// refused and only ')' or ',' may follow. An occurrence mark must touch its item, so (a ?) fails.
TEST(CVxXmlStreamReaderEntityTest, ContentModelsFollowTheXmlGrammar)
{
    const struct Case {
        const char* model;
        const char* error; // null when the model is sound
    } cases[] = {
        { "EMPTY", nullptr },
        { "ANY", nullptr },
        { "(#PCDATA)", nullptr },
        { "( #PCDATA )*", nullptr },
        { "(#PCDATA|a|b)*", nullptr },
        { "(#PCDATA | a:b )*", nullptr },
        { "(a)", nullptr },
        { "(a,(b|c)*,d?)+", nullptr },
        { "( a , ( b | (c,d)+ )? )", nullptr },
        { "()", "Expected '#', '(', or '[a-zA-Z]', but got ')'." },
        { "(#PCDATA)+", "Expected '>', but got '+'." },
        { "(#PCDATA|a)", "Expected '*', but got '>'." },
        { "(#PCDATA|a*)*", "Expected ')' or '|', but got '*'." },
        { "(#PCDATA,a)*", "Expected ')' or '|', but got ','." },
        { "(#PCDATA|#PCDATA)*", "Expected '[a-zA-Z]', but got '#'." },
        { "(a|#PCDATA)*", "Expected '(' or '[a-zA-Z]', but got '#'." },
        { "(a,|b)", "Expected '(' or '[a-zA-Z]', but got '|'." },
        { "(a b)", "Expected ')', '|', or ',', but got '[a-zA-Z]'." },
        { "(a,b|c)", "Expected ')' or ',', but got '|'." },
        { "(a|b,c)", "Expected ')' or '|', but got ','." },
        { "((a)(b))", "Expected ')', '|', or ',', but got '('." },
        { "(a ?)", "Expected ')', '|', or ',', but got '?'." },
        { "(a)) ", "Expected '>', but got ')'." },
        { "(a,(b)", "Expected ')' or ',', but got '>'." },
        { "a", "Expected '(', 'EMPTY', or 'ANY', but got '[a-zA-Z]'." },
    };
    for (const Case& c : cases) {
        // The model is the only part that varies, so a bad one fails inside the declaration,
        // before DTD or the root element can be reported.
        const std::string document = std::string("<!DOCTYPE d [<!ELEMENT d ") + c.model + ">]><d/>";
        // Different models can share a message, as (a|b,c) and (#PCDATA,a)* do, so the model is
        // added to the failure output.
        EXPECT_EQ(VxXmlTokenStream(document),
            c.error ? std::string("SD ERROR 3 ") + c.error : std::string("SD DTD <d> </d> ED"))
            << c.model;
    }
    // Deep nesting is read without recursion.
    const std::string deep = std::string(100000, '(') + "a" + std::string(100000, ')');
    // With one stack frame per group, 100000 open parentheses could exhaust the stack and crash
    // the test run.
    EXPECT_EQ(VxXmlTokenStream("<!DOCTYPE d [<!ELEMENT d " + deep + ">]><d/>"), "SD DTD <d> </d> ED");
}

// The text of a DTD token is the declaration with character references already replaced, so &#65;
// in the entity value reads back as A.
TEST(CVxXmlStreamReaderEntityTest, DtdTokenText)
{
    CVxXmlStreamReader reader(CVxByteArray("<!DOCTYPE a [<!ENTITY e 'x&#65;'>]><a/>"));
    // The first token is the start of the document, even without an XML declaration.
    reader.readNext();
    ASSERT_EQ(reader.readNext(), CVxXmlStreamReader::DTD);
    EXPECT_EQ(reader.text().toString().toStdString(), "<!DOCTYPE a [<!ENTITY e 'xA'>]>");
}

// Attributes clash by namespace and local name, not by spelling: p:x and q:x are duplicates when
// both prefixes are bound to u, while p:x and a bare x are not. Namespace declarations themselves
// do not appear among the attributes.
TEST(CVxXmlStreamReaderEntityTest, Namespaces)
{
    // The xml prefix works undeclared and may be bound only to its own namespace, which no other
    // prefix may take. A binding ends with its element, so p declared on b is unknown to the
    // sibling p:c. In the NMTOKEN cases ' urn:x ' is trimmed before binding, which makes a:at and
    // b:at duplicates, and a blank value shrinks to the empty one that a prefix may not have.
    const SVxXmlDocumentCase cases[] = {
        { "<p:a/>", "SD ERROR 3 Namespace prefix 'p' not declared" },
        { "<a p:b='1'/>", "SD ERROR 3 Namespace prefix 'p' not declared" },
        { "<a xmlns:p='u' xmlns:q='u' p:x='1' q:x='2'/>", "SD ERROR 3 Attribute 'q:x' redefined." },
        { "<a xmlns:p='u' p:x='1' x='2'/>", "SD <a p:x=1 x=2> </a> ED" },
        { "<a x='1' x='2'/>", "SD ERROR 3 Attribute 'x' redefined." },
        { "<a xmlns:xml='http://www.w3.org/XML/1998/namespace'/>", "SD <a> </a> ED" },
        { "<a xmlns:xml='other'/>", "SD ERROR 3 Illegal namespace declaration." },
        { "<a xmlns:p='http://www.w3.org/XML/1998/namespace'/>", "SD ERROR 3 Illegal namespace declaration." },
        { "<a xmlns:p=''/>", "SD ERROR 3 Illegal namespace declaration." },
        { "<a xmlns:xmlns='u'/>", "SD ERROR 3 Illegal namespace declaration." },
        { "<a xmlns='http://www.w3.org/2000/xmlns/'/>", "SD ERROR 3 Illegal namespace declaration." },
        { "<a xml:lang='en'/>", "SD <a xml:lang=en> </a> ED" },
        { "<a xmlns:p='u'><p:b/></a><p:c/>", "SD <a> <p:b> </p:b> </a> ERROR 3 Extra content at end of document." },
        { "<a><b xmlns:p='u'/><p:c/></a>", "SD <a> <b> </b> ERROR 3 Namespace prefix 'p' not declared" },
        // A declaration of a tokenised type binds its normalised value.
        { "<!DOCTYPE foo [<!ATTLIST foo xmlns:b NMTOKEN #IMPLIED>]>"
          "<foo xmlns:a='urn:x' xmlns:b=' urn:x '><bar a:at='1' b:at='2'/></foo>",
            "SD DTD <foo> ERROR 3 Attribute 'b:at' redefined." },
        { "<!DOCTYPE foo [<!ATTLIST foo xmlns:b CDATA #IMPLIED>]>"
          "<foo xmlns:a='urn:x' xmlns:b=' urn:x '><bar a:at='1' b:at='2'/></foo>",
            "SD DTD <foo> <bar a:at=1 b:at=2> </bar> </foo> ED" },
        { "<!DOCTYPE foo [<!ATTLIST foo xmlns:b NMTOKEN #IMPLIED>]><foo xmlns:b='  '/>",
            "SD DTD ERROR 3 Illegal namespace declaration." },
    };
    VxExpectXmlTokenStreams(std::begin(cases), std::end(cases));
}

// Past a few attributes the duplicate check changes method; both must judge alike.
TEST(CVxXmlStreamReaderEntityTest, DuplicatesAmongManyAttributes)
{
    // The counts sit close around 16 as well as well below and above it.
    for (const int count : { 3, 15, 16, 17, 40 }) {
        // Both prefixes share one URI, so p:n0 and q:n0 can clash. With a count of 3 the tag goes
        // on with n0, n1 and n2, and last is n2.
        std::string tag = "<a xmlns:p='u' xmlns:q='u'";
        for (int i = 0; i < count; ++i)
            tag += " n" + std::to_string(i) + "='" + std::to_string(i) + "'";
        const std::string last = "n" + std::to_string(count - 1);
        // p:n2 is in namespace u and the plain n2 in none, so the tag is accepted. Four characters
        // suffice: an error would begin with "SD E".
        EXPECT_EQ(VxXmlTokenStream(tag + " p:" + last + "='x'/>").substr(0, 4), "SD <") << count;
        EXPECT_EQ(VxXmlTokenStream(tag + " p:n0='x' q:n0='y'/>"), "SD ERROR 3 Attribute 'q:n0' redefined.") << count;
        EXPECT_EQ(VxXmlTokenStream(tag + " " + last + "='again'/>"), "SD ERROR 3 Attribute '" + last + "' redefined.")
            << count;
    }
}

// Expected values in document order: a takes the default namespace top, p:b and p:x resolve to u,
// and d:y finds dflt through a declaration that only the ATTLIST default on a supplies. The
// xmlns='' on c cancels the inherited default, leaving its URI empty.
TEST(CVxXmlStreamReaderEntityTest, NamespaceUris)
{
    CVxXmlStreamReader reader(CVxByteArray("<!DOCTYPE a [<!ATTLIST a xmlns:d CDATA 'dflt'>]>"
                                           "<a xmlns='top' xmlns:p='u'><p:b p:x='1' d:y='2'/><c xmlns=''/></a>"));
    std::string uris;
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        uris += reader.name().toString().toStdString() + "=" + reader.namespaceUri().toString().toStdString() + ";";
        for (int i = 0; i < reader.attributes().size(); ++i) {
            const CVxXmlStreamAttribute attribute = reader.attributes().at(i);
            uris += attribute.name().toString().toStdString() + "=" + attribute.namespaceUri().toString().toStdString()
                + ";";
        }
    }
    // The loop also ends on an error, so this check shows the reader's own message before the
    // collected string is compared.
    EXPECT_EQ(reader.error(), CVxXmlStreamReader::NoError) << reader.errorString().toStdString();
    EXPECT_EQ(uris, "a=top;b=u;x=u;y=dflt;c=;");
}

// The root and the inherited default on b must both give the trimmed URI, hence the same value
// twice.
TEST(CVxXmlStreamReaderEntityTest, DefaultNamespaceOfATokenisedTypeIsNormalised)
{
    CVxXmlStreamReader reader(
        CVxByteArray("<!DOCTYPE a [<!ATTLIST a xmlns NMTOKEN #IMPLIED>]><a xmlns=' urn:x '><b/></a>"));
    std::string uris;
    while (!reader.atEnd()) {
        if (reader.readNext() == CVxXmlStreamReader::StartElement)
            uris += reader.namespaceUri().toString().toStdString() + ";";
    }
    EXPECT_EQ(reader.error(), CVxXmlStreamReader::NoError) << reader.errorString().toStdString();
    EXPECT_EQ(uris, "urn:x;urn:x;");
}

// Here &e2; yields 300 characters, the 3 of "lol" times ten twice. At that rate &e10; would reach
// 30 billion, so the reader has to stop early instead of building the text.
TEST(CVxXmlStreamReaderEntityTest, ExpansionIsBounded)
{
    const std::string dtd = VxTenfoldEntityDoctype("a", "lol");
    const std::string limit = "ERROR 3 Entity expansion exceeds the limit.";
    // Skips the 11 characters of "SD DTD" and the start tag with their spaces; in the attribute
    // case below the tag is never reported, so 7 are skipped.
    EXPECT_EQ(VxXmlTokenStream(dtd + "<a>&e10;</a>").substr(11), limit);
    EXPECT_EQ(VxXmlTokenStream(dtd + "<a b='&e10;'/>").substr(7), limit);
    // Below the bound, nested expansion works.
    EXPECT_EQ(VxXmlTokenStream(dtd + "<a b='&e2;'/>").size(), std::string("SD DTD <a b=> </a> ED").size() + 300);
}

// Each entity holds a single reference, so the result stays one x however long the chain. The
// bound tested here therefore has to be on nesting, not on the size of the output.
TEST(CVxXmlStreamReaderEntityTest, ExpansionDepthIsBounded)
{
    std::string dtd = "<!DOCTYPE a [<!ENTITY e0 'x'>";
    // Level 1 declares e1 as '&e0;', level 2 declares e2 as '&e1;', and so on up to e100.
    for (int level = 1; level <= 100; ++level)
        dtd += "<!ENTITY e" + std::to_string(level) + " '&e" + std::to_string(level - 1) + ";'>";
    dtd += "]>";
    // A chain of 20 must pass and one of 100 must fail; the exact bound between them is left open.
    EXPECT_EQ(VxXmlTokenStream(dtd + "<a>&e20;</a>"), "SD DTD <a> C(x) </a> ED");
    EXPECT_EQ(VxXmlTokenStream(dtd + "<a>&e100;</a>"), "SD DTD <a> ERROR 3 Entity expansion exceeds the limit.");
}

} // namespace
