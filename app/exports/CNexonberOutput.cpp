/*
 * Writes the five nexONBÉR files as one output: they are created together in a folder, each day
 * adds one line to every file, and they are closed together.
 */
#include "app/exports/CNexonberOutput.h"

bool CNexonberOutput::Create(const std::string& folder, std::string& failedPath) {
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        // The folder is joined directly to the file name, so it must already end with its
        // separator.
        if (!m_files[i].Create(folder + kNexonberFileNames[i])) {
            failedPath = m_files[i].Path();
            // On the first failure every file is closed, including those already created, so none
            // stays open. The files created so far stay on disk.
            for (CExportTextFile& file : m_files)
                file.Close();
            return false;
        }
    }
    return true;
}

bool CNexonberOutput::AddDay(const std::string& identifier, const std::vector<std::string>& fields) {
    const std::array<std::string, kNexonberFileCount> lines = NexonberDayLines(identifier, fields);
    // The files take a day's lines in the order payroll has always received them.
    for (const NexonberFile file :
         {kNexonberMunkr, kNexonberMunkrOra, kNexonberIdoadat, kNexonberIdoadatOra, kNexonberKifiz})
        m_files[file].Write(lines[file]);
    return true;
}

bool CNexonberOutput::Finish(std::string& failedPath) {
    bool written = true;
    for (CExportTextFile& file : m_files) {
        if (!file.Close() && written) {
            failedPath = file.Path();
            written = false;
        }
    }
    return written;
}
