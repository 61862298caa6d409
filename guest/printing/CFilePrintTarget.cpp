#include "guest/printing/CFilePrintTarget.h"

#include "guest/printing/CPainterPrintSurface.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A page painted on a picture that is saved as the job ends.
class ImageFileSurface final : public IPrintSurface {
public:
    ImageFileSurface(std::string path, int width, int height)
        : m_path(std::move(path)), m_image(width, height, QImage::Format_RGB32) {
        m_image.fill(Qt::white);
        m_painted = CPainterPrintSurface::BeginOnImage(m_image, CFilePrintTarget::kImagePixelsPerMm);
        if (m_painted)
            m_page = m_painted->PageSize();
    }

    bool IsValid() const { return m_painted != nullptr; }

    TicketPageSize PageSize() const override { return m_page; }
    void SelectFont(const PrintFontSpec& font) override { m_painted->SelectFont(font); }
    PrintTextExtent MeasureText(std::string_view text) override { return m_painted->MeasureText(text); }
    void SetOpaqueText(bool opaque) override { m_painted->SetOpaqueText(opaque); }
    void DrawText(int x, int y, std::string_view text) override { m_painted->DrawText(x, y, text); }
    void FillRect(int left, int top, int right, int bottom, COLORREF colour) override {
        m_painted->FillRect(left, top, right, bottom, colour);
    }
    void DrawLine(int x1, int y1, int x2, int y2) override { m_painted->DrawLine(x1, y1, x2, y2); }
    bool DrawBitmap(const CBitmapHolder& bitmap, int x, int y) override {
        return m_painted->DrawBitmap(bitmap, x, y);
    }
    bool Finish() override {
        const bool ended = m_painted->Finish();
        m_painted.reset();
        return m_image.save(QString::fromStdString(m_path), "PNG") && ended;
    }

private:
    std::string m_path;
    QImage m_image;
    std::unique_ptr<CPainterPrintSurface> m_painted; // paints on m_image, declared after it
    TicketPageSize m_page;
};

} // namespace

CFilePrintTarget::CFilePrintTarget(std::string path, float pageWidthMm, float pageHeightMm)
    : m_path(std::move(path)), m_pageWidthMm(pageWidthMm), m_pageHeightMm(pageHeightMm) {}

std::unique_ptr<IPrintSurface> CFilePrintTarget::OpenJob(const std::string& jobName,
                                                         std::string& printerName) {
    if (m_path.empty())
        return nullptr;
    printerName = m_path;
    if (EndsWith(m_path, ".png")) {
        auto surface =
            std::make_unique<ImageFileSurface>(m_path, static_cast<int>(m_pageWidthMm * kImagePixelsPerMm),
                                               static_cast<int>(m_pageHeightMm * kImagePixelsPerMm));
        if (!surface->IsValid())
            return nullptr;
        return surface;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(m_path));
    printer->setDocName(QString::fromStdString(jobName));
    printer->setPageSize(QPageSize(QSizeF(m_pageWidthMm, m_pageHeightMm), QPageSize::Millimeter));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return CPainterPrintSurface::BeginOnPrinter(std::move(printer));
}
