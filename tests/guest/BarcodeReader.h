#pragma once

#include <string>
#include <vector>

class QImage;

// An independent reader of the printed codes: zbarimg (zbar-tools), run on a PNG of the picture.
// Returns the data of every symbol found, as raw bytes, one entry per symbol.
std::vector<std::string> ReadBarcodes(const QImage& picture);
std::vector<std::string> ReadBarcodesFromFile(const std::string& path);

// A PDF's page (the first unless told, counted from 1) as a grey picture at `dotsPerInch`, through
// pdftoppm (poppler-utils); a null image when it cannot be made, also for a page the PDF lacks.
QImage RasterisePdf(const std::string& pdfPath, int dotsPerInch, int page = 1);

// The text of a PDF through pdftotext (poppler-utils): of every page, or of the one page given.
std::string PdfText(const std::string& pdfPath, int page = 0);
