#pragma once

#include <string>
#include <string_view>

// A compound document (version 3, 512-byte sectors) holding one stream under the root storage: the
// container that Excel 97 reads a "Workbook" stream from. A stream shorter than the 4096-byte
// cutoff is padded with zeros up to it, so that it lives in ordinary sectors and the document needs
// no mini stream; readers take the records and ignore the padding. The sector allocation table
// grows through its extension sectors beyond 109 table sectors (streams above about 7 MB).
std::string BuildCompoundFile(std::u16string_view streamName, std::string stream);
