#pragma once

#include <string>

// A report of many files is written into a hidden folder of its own beside its folder, and its files
// go into the folder only once the whole report is written: a report stopped part-way leaves none of
// its files behind, and the files of the last whole report stay as they were.
class StagedReportFolder {
public:
    // Makes the hidden folder beside `folder` (and the folders above it); when it cannot be made,
    // every file of the report counts as not written.
    explicit StagedReportFolder(std::string folder);
    // Removes the hidden folder with whatever is left in it.
    ~StagedReportFolder();
    StagedReportFolder(const StagedReportFolder&) = delete;
    StagedReportFolder& operator=(const StagedReportFolder&) = delete;

    // Where a file of the report is written meanwhile; empty when there is no hidden folder.
    std::string PathOf(const std::string& fileName) const;
    // Moves every file written into the folder (made when missing), each replacing a file of its name;
    // files of the folder that the report did not write are left alone. The number that could not be
    // moved.
    int Commit();

private:
    std::string m_folder;
    std::string m_staging;
};
