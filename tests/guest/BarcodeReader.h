#pragma once

#include <string>
#include <vector>

class QImage;

// An independent reader of the printed codes: zbarimg (zbar-tools), run on a PNG of the picture.
// Returns the data of every symbol found, as raw bytes, one entry per symbol.
std::vector<std::string> ReadBarcodes(const QImage& picture);
std::vector<std::string> ReadBarcodesFromFile(const std::string& path);

// A PDF's first page as a grey picture at `dotsPerInch`, through pdftoppm (poppler-utils); a null
// image when it cannot be made.
QImage RasterisePdf(const std::string& pdfPath, int dotsPerInch);

// The text of a PDF through pdftotext (poppler-utils).
std::string PdfText(const std::string& pdfPath);
