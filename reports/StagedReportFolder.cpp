#include "reports/StagedReportFolder.h"

#include "reports/ReportFiles.h"

#include <filesystem>
#include <stdlib.h>
#include <system_error>
#include <utility>

namespace {

// A hidden name of the report's own beside the folder, on the same file system, so that the files are
// put in place by renames.
std::string MakeStagingFolder(const std::string& folder) {
    const std::filesystem::path target(folder);
    if (!CreateReportFolder(target.parent_path().string()))
        return {};
    std::string name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr)
        return {};
    return name;
}

} // namespace

StagedReportFolder::StagedReportFolder(std::string folder)
    : m_folder(std::move(folder)), m_staging(MakeStagingFolder(m_folder)) {}

StagedReportFolder::~StagedReportFolder() {
    if (m_staging.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(m_staging, error);
}

std::string StagedReportFolder::PathOf(const std::string& fileName) const {
    return m_staging.empty() ? std::string() : m_staging + "/" + fileName;
}

int StagedReportFolder::Commit() {
    // Without the hidden folder nothing was written, and every write has counted as failed already.
    if (m_staging.empty())
        return 0;
    const bool folderMade = CreateReportFolder(m_folder);
    int failed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_staging, error)) {
        std::error_code moveError;
        if (folderMade)
            std::filesystem::rename(entry.path(), std::filesystem::path(m_folder) / entry.path().filename(),
                                    moveError);
        if (!folderMade || moveError)
            ++failed;
    }
    return failed;
}
