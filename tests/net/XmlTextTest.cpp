/*
 * Tests the XML text helpers: escaping for text and for attributes, decoding of entities and
 * CDATA, and FindXmlElement. FindXmlElement finds an element by its whole name, with or without a
 * prefix, and passes over comments and CDATA. It reports the element's name, decoded text, markup,
 * position and length, and a search can go on from position plus length.
 */
#include "net/XmlText.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlText, EscapesValuesAndDecodesAnswerTexts) {
    // Text escaping leaves both kinds of quote alone; attribute escaping also turns the double
    // quote into &quot;.
    EXPECT_EQ(EscapeXmlText("a<b>&c\"d'"), "a&lt;b&gt;&amp;c\"d'");
    EXPECT_EQ(EscapeXmlAttribute("urn:\"x\"&<y>"), "urn:&quot;x&quot;&amp;&lt;y&gt;");

    struct Case {
        const char* text;
        const char* decoded;
    };
    const Case cases[] = {
        {"Kov&#225;cs &amp; Fiai", "Kovács & Fiai"},
        {"&lt;b&gt; &quot;q&quot; &apos;a&apos;", "<b> \"q\" 'a'"},
        {"&#x150;&#X171;&#128512;", "Őű😀"},
        {"<![CDATA[a<b>&amp;]]> &amp;", "a<b>&amp; &"},
        // What is not understood stays as it is.
        {"AT&T &nbsp; &#0; &#xD800; &#x110000; &#12a; &", "AT&T &nbsp; &#0; &#xD800; &#x110000; &#12a; &"},
        {"<![CDATA[open", "open"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeXmlText(c.text), c.decoded) << c.text;
}

TEST(FindXmlElement, MatchesWholeNamesWithOrWithoutPrefix) {
    // Decoys: "idea: id" in text, idNumber beginning with id, and id inside a comment and inside
    // CDATA. Only m:id counts, and the '>' inside its quoted attribute must not end the tag.
    const std::string text = "<r><m:message>idea: id</m:message><idNumber>7</idNumber><!-- <id>c</id> -->"
                             "<![CDATA[<id>d</id>]]><m:id a=\"x>y\">42</m:id><id/></r>";
    CSoapElement element;
    ASSERT_TRUE(FindXmlElement(text, 0, "id", element));
    EXPECT_EQ(element.name, "m:id");
    EXPECT_EQ(element.text, "42");
    EXPECT_EQ(element.position, text.find("<m:id "));
    EXPECT_EQ(element.length, std::string("<m:id a=\"x>y\">42</m:id>").size());

    // Searching on after it finds the empty element.
    ASSERT_TRUE(FindXmlElement(text, element.position + element.length, "id", element));
    EXPECT_EQ(element.name, "id");
    EXPECT_EQ(element.text, "");
    // "<id/>" is 5 bytes; a self-closing element has empty text.
    EXPECT_EQ(element.length, 5u);
    EXPECT_FALSE(FindXmlElement(text, element.position + element.length, "id", element));

    ASSERT_TRUE(FindXmlElement(text, 0, "m:message", element));
    EXPECT_EQ(element.text, "idea: id");
    EXPECT_FALSE(FindXmlElement(text, 0, "message:x", element));
    EXPECT_FALSE(FindXmlElement(text, text.size() + 10, "r", element));
}

TEST(FindXmlElement, PairsNestedElementsOfOneNameAndRunsAnUnclosedOneToTheEnd) {
    const std::string nested = "<a><a>inner</a>tail</a><b>x</b>";
    CSoapElement element;
    ASSERT_TRUE(FindXmlElement(nested, 0, "a", element));
    // The inner <a> is counted, so the outer one closes at the second </a>. Markup is the content
    // between the outer tags, and length runs up to the start of <b>.
    EXPECT_EQ(element.markup, "<a>inner</a>tail");
    EXPECT_EQ(element.length, nested.find("<b>"));

    const std::string unclosed = "<list><item>one</item><item>two &amp; more";
    // "<list>" and "<item>" take 6 bytes each, so starting at 12 skips the first item's start tag
    // and finds the second item.
    ASSERT_TRUE(FindXmlElement(unclosed, 12, "item", element));
    EXPECT_EQ(element.text, "two & more");
    EXPECT_EQ(element.position + element.length, unclosed.size());

    // Without a name the next element of any name, closing tags passed over.
    ASSERT_TRUE(FindXmlElement(nested, nested.find("</a>tail"), "", element));
    EXPECT_EQ(element.name, "b");
    EXPECT_FALSE(FindXmlElement("just text < 3", 0, "", element));
}

// A lone '<' is no tag and a lone '&' no entity: text full of them is read past (in one pass, which
// bench_parsers shows), and what follows is still found and decoded.
TEST(XmlText, LoneMarkupCharactersAreReadPast) {
    std::string lessThans;
    for (int i = 0; i < 50000; ++i)
        lessThans += "< ";
    lessThans += "<a>1 &amp; 2</a>";
    CSoapElement element;
    ASSERT_TRUE(FindXmlElement(lessThans, 0, "a", element));
    EXPECT_EQ(element.position, lessThans.find("<a>"));
    EXPECT_EQ(element.text, "1 & 2");
    // Every lone ampersand stays, &#x151; becomes ő, and both the unknown name and the
    // unterminated &lt are kept as written.
    const std::string ampersands = std::string(100000, '&') + "&#x151;&unknown &lt";
    EXPECT_EQ(DecodeXmlText(ampersands), std::string(100000, '&') + "ő&unknown &lt");
}

} // namespace
