#pragma once

#include "net/CSoapElement.h"

#include <string>
#include <string_view>

// The little XML the SOAP client needs: escaping values for an envelope, decoding answer texts and
// finding elements by name. Not a validating parser: it reads what a SOAP service sends and makes
// the best of what it does not understand.

// '&', '<' and '>' written as entities, so that a value stays text inside an element.
std::string EscapeXmlText(std::string_view text);
// The same and '"', for a value between double quotes in an attribute.
std::string EscapeXmlAttribute(std::string_view text);

// Entities (the five named ones and numeric ones, written as UTF-8) and CDATA sections decoded;
// an entity that is not understood stays as it is.
std::string DecodeXmlText(std::string_view text);

// The first element at or after `start` (cut to the text's length) whose name is `name`, either as
// written or without its prefix; any element when name is empty. Comments, CDATA sections and
// processing instructions are skipped, closing tags never match. The element runs to its matching
// closing tag, or to the end of the text when that is missing.
bool FindXmlElement(std::string_view text, std::size_t start, std::string_view name, CSoapElement& element);
