/*
 * Writes the Novitax export as a single file with one line per day; a failed create or close
 * reports that file's path.
 */
#include "app/exports/CNovitaxOutput.h"

#include "app/exports/NovitaxLine.h"

bool CNovitaxOutput::Create(const std::string& folder, std::string& failedPath) {
    if (m_file.Create(folder + kNovitaxFileName))
        return true;
    failedPath = m_file.Path();
    return false;
}

bool CNovitaxOutput::AddDay(const std::string& identifier, const std::vector<std::string>& fields) {
    // Write failures only show at Finish, so AddDay always reports success.
    m_file.Write(NovitaxDayLine(identifier, fields));
    return true;
}

bool CNovitaxOutput::Finish(std::string& failedPath) {
    if (m_file.Close())
        return true;
    failedPath = m_file.Path();
    return false;
}
