/*
 * Stores the face, cell height and weight as one PrintFontSpec for SelectFont.
 */
#include "guest/printing/CPrintFont.h"

#include <utility>

CPrintFont::CPrintFont(int cellHeight, bool bold, std::string face)
    : m_spec{std::move(face), cellHeight, bold} {}
