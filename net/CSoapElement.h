#pragma once

#include <cstddef>
#include <string>

// One element: a call parameter (name and value in text) or an element found in an answer.
struct CSoapElement {
    std::size_t position = 0; // offset of the element's '<' in the searched text
    std::size_t length = 0;   // bytes from that '<' to the end of its closing tag
    std::string name;         // as written, with any prefix ("m:cardUseResult")
    std::string text;         // the content with entities and CDATA sections decoded
    std::string markup;       // the content as it arrived; searches inside the element run on it
};
