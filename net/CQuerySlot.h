#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSqlRow;

// One query slot's extended result: the archive the server wrote for a statement, unpacked and
// walked in memory. The rows stay in the server's encoding in one blob, unpacked straight into it;
// each row handed out is converted into the caller's CSqlRow, which reads a row of plain ASCII in
// the blob itself and shares the blob for as long as it does.
class CQuerySlot {
public:
    // No result: error level -1, no rows, no fields.
    void Clear();
    // Reads the result archive (entries "error_level", "num_result_rows", "num_fields",
    // "field_names", "result_rows"). True for a successful statement, with or without rows; false
    // for a failed statement (the error level stays readable) or a damaged archive.
    bool LoadResultArchive(const void* archive, std::size_t size);
    // The next row into the row, or into CurrentRow when no row is given. False at the end of the
    // rows or when the blob holds fewer rows than announced.
    bool NextRow(CSqlRow* row);

    int ErrorLevel() const { return m_errorLevel; }
    // Rows announced by the server; -1 when the statement produced no result set.
    int RowCount() const { return m_rowCount; }
    int FieldCount() const { return m_fieldCount; }
    int RowsRead() const { return m_rowsRead; }
    // Column names, UTF-8, in result order.
    const std::vector<std::string>& FieldNames() const { return m_fieldNames; }
    // The fields of the last row read without a CSqlRow, UTF-8.
    const std::vector<std::string>& CurrentRow() const { return m_currentRow; }
    // Keeps a row fetched on the legacy road as the current row.
    void TakeCurrentRow(const CSqlRow& row);

private:
    bool ReadArchive(struct ZipHandle* archive);

    int m_errorLevel = -1;
    int m_rowCount = 0;
    int m_fieldCount = 0;
    std::vector<std::string> m_fieldNames;
    std::vector<std::string> m_currentRow;
    // The "result_rows" entry followed by one NUL.
    std::shared_ptr<const char[]> m_blob;
    std::size_t m_blobSize = 0;
    std::size_t m_cursor = 0;
    int m_rowsRead = 0;
};
