#include "devserver/ResultArchive.h"

#include <zip.h>

namespace {

std::string JoinWithNuls(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) {
        joined += text;
        joined.push_back('\0');
    }
    return joined;
}

std::string RowsText(const StatementResult& result) {
    std::size_t size = 0;
    for (const auto& row : result.rows)
        for (const auto& field : row)
            size += field.size() + 1;
    std::string text;
    text.reserve(size);
    for (const auto& row : result.rows)
        text += JoinWithNuls(row);
    return text;
}

bool AddEntry(zipFile archive, const char* name, const std::string& content) {
    zip_fileinfo info{};
    if (zipOpenNewFileInZip(archive, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION) != ZIP_OK)
        return false;
    const bool written =
        content.empty() ||
        zipWriteInFileInZip(archive, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK;
    return zipCloseFileInZip(archive) == ZIP_OK && written;
}

} // namespace

bool ResultArchive::Write(const StatementResult& result, const std::string& path) {
    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr)
        return false;
    bool ok = true;
    if (!result.succeeded) {
        ok = AddEntry(archive, "error_level", std::to_string(result.errorNumber)) &&
             AddEntry(archive, "num_result_rows", "0") && AddEntry(archive, "num_fields", "0") &&
             AddEntry(archive, "field_names", "") && AddEntry(archive, "result_rows", "") &&
             AddEntry(archive, "error_message", result.errorMessage);
    } else if (!result.hasResultSet) {
        ok = AddEntry(archive, "error_level", "0") && AddEntry(archive, "num_result_rows", "-1") &&
             AddEntry(archive, "num_fields", "0") && AddEntry(archive, "field_names", "") &&
             AddEntry(archive, "result_rows", "");
    } else {
        ok = AddEntry(archive, "error_level", "0") &&
             AddEntry(archive, "num_result_rows", std::to_string(result.rows.size())) &&
             AddEntry(archive, "num_fields", std::to_string(result.fieldNames.size())) &&
             AddEntry(archive, "field_names", JoinWithNuls(result.fieldNames)) &&
             AddEntry(archive, "result_rows", RowsText(result));
    }
    return zipClose(archive, nullptr) == ZIP_OK && ok;
}
