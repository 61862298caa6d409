#pragma once

#include "guest/printing/IPrintSurface.h"

#include <string>

// A font of the printed layouts: a face, a cell height in device pixels and normal or bold weight.
class CPrintFont {
public:
    CPrintFont(int cellHeight, bool bold, std::string face);

    // Text drawn on the surface from now on uses this font.
    void Select(IPrintSurface& surface) const { surface.SelectFont(m_spec); }
    const PrintFontSpec& Spec() const { return m_spec; }

private:
    PrintFontSpec m_spec;
};
