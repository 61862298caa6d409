#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// Decodes one UTF-8 sequence at text[pos]; returns the code point or -1, and advances pos past what
// it consumed. A broken sequence (a stray continuation byte, a missing one, a lead byte that no
// sequence starts with) consumes one byte. A whole sequence that names no character consumes all its
// bytes: an overlong form (C0 A7 is a disguised apostrophe, C0 80 a disguised NUL), a surrogate, or
// a code point above U+10FFFF. Were such forms decoded, text checked or escaped as UTF-8 could turn
// into quotes, backslashes or NULs on the wire.
long DecodeUtf8CodePoint(std::string_view text, std::size_t& pos);

// UTF-16 code units of a UTF-8 text (the form of file formats that store Unicode, such as workbook
// cells); a malformed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

} // namespace plat
