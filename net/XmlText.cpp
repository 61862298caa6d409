/*
 * Scans XML text by hand for the SOAP client. NextTag walks from a position to the next start, end
 * or empty-element tag, skipping comments, CDATA sections, declarations and processing
 * instructions, and both FindMatchingEnd and FindXmlElement build on it. FindXmlElement takes the
 * first tag that matches, uses FindMatchingEnd to count nested elements of the same name up to its
 * closing tag, and hands the raw content to DecodeXmlText, which unwraps CDATA and resolves
 * entities through DecodeEntity. Tag names are views into the caller's text, so they are valid
 * only while that text lives.
 */
#include "net/XmlText.h"

#include "common/MarkupText.h"

#include <charconv>
#include <optional>

namespace {

// A tag found by NextTag: begin and end bound the whole tag text, and name points into the scanned
// text, so a Tag must not outlive that text.
struct Tag {
    enum class Kind { Start, End, Empty };
    Kind kind = Kind::Start;
    std::size_t begin = 0; // the '<'
    std::size_t end = 0;   // just after the '>'
    std::string_view name;
};

// A name stops at whitespace, '/' or '>', so in "<a/>" the name is "a" and in "<b x='1'>" it is
// "b".
bool IsNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// The '>' that closes a tag whose name ends at `from`; '>' inside quoted attribute values does not.
std::size_t FindTagClose(std::string_view text, std::size_t from) {
    // An unterminated quote keeps the search going to the end of the text, which then gives npos;
    // NextTag then reports no further tags.
    char quote = '\0';
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != '\0') {
            if (c == quote)
                quote = '\0';
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Position after `terminator` searched from `from`, or npos.
std::size_t SkipPast(std::string_view text, std::size_t from, std::string_view terminator) {
    const auto found = text.find(terminator, from);
    return found == std::string_view::npos ? found : found + terminator.size();
}

// The next start, end or empty-element tag at or after `from`.
std::optional<Tag> NextTag(std::string_view text, std::size_t from) {
    while (from < text.size()) {
        const std::size_t open = text.find('<', from);
        if (open == std::string_view::npos)
            return std::nullopt;
        const std::string_view rest = text.substr(open);
        // Comments, CDATA sections and processing instructions are skipped to their own
        // terminators, and any other "<!" declaration only to the next '>'. The "<!--" and
        // "<![CDATA[" tests must come before the plain "<!" test, which would otherwise catch them
        // first.
        std::size_t skipTo = std::string_view::npos;
        if (rest.starts_with("<!--"))
            skipTo = SkipPast(text, open + 4, "-->");
        else if (rest.starts_with("<![CDATA["))
            skipTo = SkipPast(text, open + 9, "]]>");
        else if (rest.starts_with("<?"))
            skipTo = SkipPast(text, open + 2, "?>");
        else if (rest.starts_with("<!"))
            skipTo = SkipPast(text, open + 2, ">");
        // Any "<!" or "<?" construct is markup, never an element. One left unterminated ends the
        // search as if no tags followed.
        if (rest.starts_with("<!") || rest.starts_with("<?")) {
            if (skipTo == std::string_view::npos)
                return std::nullopt;
            from = skipTo;
            continue;
        }
        Tag tag;
        tag.begin = open;
        std::size_t nameStart = open + 1;
        // In "</a>" the name starts two characters after the '<'.
        if (rest.starts_with("</")) {
            tag.kind = Tag::Kind::End;
            ++nameStart;
        }
        std::size_t nameEnd = nameStart;
        while (nameEnd < text.size() && !IsNameEnd(text[nameEnd]))
            ++nameEnd;
        // A lone '<' in text is not a tag. It is passed over before any search for a '>', so that a
        // text of many of them costs one pass, not one pass each.
        if (nameEnd == nameStart) {
            from = open + 1;
            continue;
        }
        // The search for '>' starts after the name, so the name itself never needs quote handling.
        const std::size_t close = FindTagClose(text, nameEnd);
        // A tag with no closing '>' ends the scan, and no later tag is reported.
        if (close == std::string_view::npos)
            return std::nullopt;
        tag.name = text.substr(nameStart, nameEnd - nameStart);
        tag.end = close + 1;
        // "<br/>" has a '/' just before its '>', so it is an empty element. In "<a x='/'>" a quote
        // stands there instead. Closing tags never take this test.
        if (tag.kind == Tag::Kind::Start && text[close - 1] == '/')
            tag.kind = Tag::Kind::Empty;
        return tag;
    }
    return std::nullopt;
}

// The part after the first colon: "soap:Body" gives "Body", and a name without a colon is returned
// whole.
std::string_view LocalName(std::string_view name) {
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The closing tag that matches a start tag named `name` whose content begins at `from`; elements of
// the same name nested inside are counted.
std::optional<Tag> FindMatchingEnd(std::string_view text, std::size_t from, std::string_view name) {
    // Example, searching from just after the first "<a>" in "<a><a></a></a>": the inner start
    // raises depth to 1, the first "</a>" lowers it back to 0, and the second "</a>" finds depth 0
    // and is returned.
    int depth = 0;
    for (auto tag = NextTag(text, from); tag; tag = NextTag(text, tag->end)) {
        // Names are compared as written, so a tag with another prefix but the same local name is
        // not counted. Empty-element tags leave the depth unchanged.
        if (tag->name != name)
            continue;
        if (tag->kind == Tag::Kind::Start)
            ++depth;
        else if (tag->kind == Tag::Kind::End && depth-- == 0)
            return tag;
    }
    return std::nullopt;
}

// Writes one code point as 1 to 4 UTF-8 bytes. Example: 0xE9 becomes 0xC3 0xA9, that is 0xC0|3
// followed by 0x80|0x29. DecodeEntity passes only values up to 0x10FFFF that lie outside the
// surrogates.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character an entity body (between '&' and ';') stands for; false when it is not understood.
bool DecodeEntity(std::string_view entity, std::string& out) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, character] : kNamed) {
        if (entity == name) {
            out += character;
            return true;
        }
    }
    // Numeric form: "#65" and "#x41" both append 'A'. A lone "#" and a "#x" with no digits are
    // refused.
    if (entity.size() < 2 || entity[0] != '#')
        return false;
    const bool hex = entity[1] == 'x' || entity[1] == 'X';
    const std::string_view digits = entity.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    // from_chars reports result_out_of_range for a value beyond uint32_t. For a trailing
    // non-digit, as in "#12a", it stops short of the digits' end.
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // NUL, surrogates and values above U+10FFFF are refused. The entity then stays literal in the
    // output instead of becoming an embedded NUL or invalid UTF-8.
    const bool valid = !digits.empty() && error == std::errc() && end == digits.data() + digits.size() &&
                       code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!valid)
        return false;
    AppendUtf8(out, static_cast<char32_t>(code));
    return true;
}

} // namespace

// The two escapers differ only in the flag they pass to EscapeMarkupText.
std::string EscapeXmlText(std::string_view text) {
    return EscapeMarkupText(text, false);
}

std::string EscapeXmlAttribute(std::string_view text) {
    return EscapeMarkupText(text, true);
}

std::string DecodeXmlText(std::string_view text) {
    constexpr std::string_view kCdataOpen = "<![CDATA[";
    constexpr std::size_t kLongestEntity = 10; // "#x10FFFF" with room to spare
    std::string decoded;
    decoded.reserve(text.size());
    // Each step copies a CDATA section, replaces one entity or copies one byte. No entity decodes
    // to more bytes than it is written with ("&#x10000;" is 9 bytes and gives 4), so the reserved
    // size is enough.
    for (std::size_t i = 0; i < text.size();) {
        // CDATA content is copied without entity decoding. A section with no "]]>" runs to the end
        // of the text.
        if (text.substr(i).starts_with(kCdataOpen)) {
            const std::size_t contentStart = i + kCdataOpen.size();
            const std::size_t close = text.find("]]>", contentStart);
            const std::size_t contentEnd = close == std::string_view::npos ? text.size() : close;
            decoded.append(text.substr(contentStart, contentEnd - contentStart));
            i = close == std::string_view::npos ? text.size() : close + 3;
            continue;
        }
        if (text[i] == '&') {
            // The ';' is looked for only as far as the longest entity reaches: a text of many '&'
            // without one is still read in one pass.
            const std::size_t semicolon = text.substr(i + 1, kLongestEntity + 1).find(';');
            // Example "&amp;x": the ';' is found at offset 3, DecodeEntity("amp") appends '&', and
            // i advances by 5 to the 'x'.
            if (semicolon != std::string_view::npos && DecodeEntity(text.substr(i + 1, semicolon), decoded)) {
                i += semicolon + 2;
                continue;
            }
        }
        // A '&' that starts no understood entity is copied as it is, and scanning resumes one byte
        // later.
        decoded += text[i++];
    }
    return decoded;
}

bool FindXmlElement(std::string_view text, std::size_t start, std::string_view name, CSoapElement& element) {
    // Clamping start makes an offset past the end simply find nothing.
    for (auto tag = NextTag(text, std::min(start, text.size())); tag; tag = NextTag(text, tag->end)) {
        if (tag->kind == Tag::Kind::End)
            continue;
        // The name "Body" matches both "Body" and "soap:Body". An empty name matches the first
        // start or empty-element tag.
        if (!name.empty() && tag->name != name && LocalName(tag->name) != name)
            continue;
        element.position = tag->begin;
        element.name = std::string(tag->name);
        std::size_t contentEnd = tag->end;
        std::size_t elementEnd = tag->end;
        // Only a start tag has content. For "<a/>" the markup is empty and length covers the tag
        // alone.
        if (tag->kind == Tag::Kind::Start) {
            const auto end = FindMatchingEnd(text, tag->end, tag->name);
            contentEnd = end ? end->begin : text.size();
            elementEnd = end ? end->end : text.size();
        }
        element.length = elementEnd - tag->begin;
        // markup is the raw content between the tags, child elements included. text is markup
        // decoded, so child tags remain in it too.
        element.markup = std::string(text.substr(tag->end, contentEnd - tag->end));
        element.text = DecodeXmlText(element.markup);
        return true;
    }
    return false;
}
