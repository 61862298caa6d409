/*
 * Test print targets that put each job somewhere a test can inspect, never on a printer.
 * Constructing any of them installs it through SetPrintTarget, and destroying it reinstalls the
 * target it replaced, so targets nest and must end in reverse order of construction. Each OpenJob
 * first appends the job name, then returns a surface: a recording, a painter on an image, a PDF
 * file's job, or null.
 */
#include "tests/guest/PrintTestTargets.h"

#include "guest/printing/CPainterPrintSurface.h"

ScopedPrintTarget::ScopedPrintTarget() : m_previous(SetPrintTarget(this)) {}

ScopedPrintTarget::~ScopedPrintTarget() {
    SetPrintTarget(m_previous);
}

// Pixel sizes truncate: 80 mm at 300/25.4 pixels per mm is 944.88, kept as 944; the millimetre
// sizes truncate to whole numbers too.
RecordingPrintTarget::RecordingPrintTarget(float pageWidthMm, float pageHeightMm, float pixelsPerMm)
    : m_page{static_cast<int>(pageWidthMm * pixelsPerMm), static_cast<int>(pageHeightMm * pixelsPerMm),
             static_cast<int>(pageWidthMm), static_cast<int>(pageHeightMm)} {}

std::unique_ptr<IPrintSurface> RecordingPrintTarget::OpenJob(const std::string& jobName,
                                                             std::string& printerName) {
    m_jobNames.push_back(jobName);
    // One new record per job, so Records().front() is always the first job's.
    m_records.emplace_back();
    printerName = "recording";
    // A deque: earlier records stay where their surfaces put them.
    return std::make_unique<CRecordingPrintSurface>(m_records.back(), m_page);
}

ImagePrintTarget::ImagePrintTarget(float pageWidthMm, float pageHeightMm, float pixelsPerMm)
    : m_image(static_cast<int>(pageWidthMm * pixelsPerMm), static_cast<int>(pageHeightMm * pixelsPerMm),
              QImage::Format_RGB32),
      m_pixelsPerMm(pixelsPerMm) {}

std::unique_ptr<IPrintSurface> ImagePrintTarget::OpenJob(const std::string& jobName,
                                                         std::string& printerName) {
    m_jobNames.push_back(jobName);
    // Cleared at every job, so the image holds only the latest job's drawing.
    m_image.fill(Qt::white);
    printerName = "image";
    return CPainterPrintSurface::BeginOnImage(m_image, m_pixelsPerMm);
}

PdfPrintTarget::PdfPrintTarget(std::string path, float pageWidthMm, float pageHeightMm)
    : m_file(std::move(path), pageWidthMm, pageHeightMm) {}

std::unique_ptr<IPrintSurface> PdfPrintTarget::OpenJob(const std::string& jobName, std::string& printerName) {
    m_jobNames.push_back(jobName);
    std::unique_ptr<IPrintSurface> surface = m_file.OpenJob(jobName, printerName);
    // Set after the file target's OpenJob, so whatever name it gave is overwritten.
    printerName = "pdf";
    return surface;
}

std::unique_ptr<IPrintSurface> NoPrinterTarget::OpenJob(const std::string& jobName, std::string&) {
    m_jobNames.push_back(jobName);
    return nullptr;
}
