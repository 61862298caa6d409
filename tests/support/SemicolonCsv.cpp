/*
 * Reads the text in one pass with a byte cursor. Each field is read quoted or plain, then EndField
 * consumes the separator after it and closes the record on CR LF. The first rule broken sets the
 * error, which halts the loop. The partial record is then dropped, while records finished before
 * it are kept.
 */
#include "tests/support/SemicolonCsv.h"

#include <optional>
#include <utility>

namespace {

class SemicolonCsvReader {
public:
    explicit SemicolonCsvReader(std::string_view text) : m_text(text) {}

    // Example: a;"b;c" CR LF d; gives the records [a, b;c] and [d, empty]. The last record,
    // lacking CR LF, is pushed after the loop.
    SemicolonCsv Read() {
        while (m_at < m_text.size() && m_csv.error.empty())
            ReadField();
        if (m_csv.error.empty() && !m_record.empty())
            m_csv.records.push_back(std::move(m_record));
        return std::move(m_csv);
    }

private:
    bool AtEnd() const { return m_at >= m_text.size(); }
    bool At(char c) const { return !AtEnd() && m_text[m_at] == c; }
    bool AtLineEnd() const { return At('\r') && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n'; }

    // The offset is where the cursor stands: at the stray quote, or at the text's length for a
    // quote never closed.
    void Fail(const std::string& what) { m_csv.error = what + " at byte " + std::to_string(m_at); }

    void ReadField() {
        const std::optional<std::string> field = At('"') ? QuotedField() : PlainField();
        if (!field)
            return;
        m_record.push_back(*field);
        EndField();
    }

    // After a field: a ';' (a last field follows, empty at the text's end), CR LF, or the text's end.
    void EndField() {
        if (At(';')) {
            ++m_at;
            if (AtEnd())
                m_record.emplace_back();
        } else if (AtLineEnd()) {
            m_at += 2;
            m_csv.records.push_back(std::move(m_record));
            m_record.clear();
        } else if (!AtEnd()) {
            Fail(At('\r') || At('\n') ? "a CR or LF alone outside quotes" : "text after a closing quote");
        }
    }

    std::optional<std::string> PlainField() {
        std::string field;
        // The field stops before ';', CR or LF and leaves them to EndField, so a line that is only
        // CR LF reads as one record with one empty field.
        while (!AtEnd() && !At(';') && !At('\r') && !At('\n')) {
            if (At('"')) {
                Fail("a quote inside an unquoted field");
                return std::nullopt;
            }
            field += m_text[m_at++];
        }
        return field;
    }

    std::optional<std::string> QuotedField() {
        std::string field;
        for (++m_at; !AtEnd(); ++m_at) {
            if (!At('"')) {
                field += m_text[m_at];
                continue;
            }
            // A doubled quote stands for one quote, and the cursor skips both.
            if (m_at + 1 < m_text.size() && m_text[m_at + 1] == '"') {
                field += '"';
                ++m_at;
                continue;
            }
            ++m_at;
            return field;
        }
        Fail("a quoted field without its closing quote");
        return std::nullopt;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::vector<std::string> m_record;
    SemicolonCsv m_csv;
};

} // namespace

SemicolonCsv ReadSemicolonCsv(std::string_view text) {
    return SemicolonCsvReader(text).Read();
}
