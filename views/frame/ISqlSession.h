#pragma once

#include "views/frame/ResultRow.h"

#include <functional>
#include <string>
#include <string_view>

// One statement sequence on a query slot, as the views' fills and save sections use it: open (connect
// and take the slot), statements and reads, close. The real one runs on a slot of the server link; a
// test's records the statements and fails where it is told to.
class ISqlSession {
public:
    enum class OpenResult {
        kOpen,
        kNoConnection, // the server cannot be reached
        kNoSlot,       // the server answered but the slot could not be opened
    };
    enum class ReadResult {
        kRead,
        kQueryFailed,  // the statement failed
        kResultFailed, // the statement ran but its result could not be had
    };
    using RowHandler = std::function<void(const ResultRow& row)>;

    virtual ~ISqlSession() = default;

    virtual OpenResult Open() = 0;
    // Closes the slot; harmless when it is not open.
    virtual void Close() = 0;
    // A statement whose rows, if any, are not wanted.
    virtual bool Execute(std::string_view statement) = 0;
    // A statement whose rows are handed over one by one as they are fetched.
    virtual ReadResult Read(std::string_view statement, const RowHandler& onRow) = 0;
    // Bus command 29 on the session's link: the server's file share settings changed. False when it
    // was not acknowledged (or the session has no server link).
    virtual bool NotifyShareSettingsChanged() { return false; }
    // Deletes a file of the server's file store on the session's link. False when it was not
    // acknowledged (or the session has no server link).
    virtual bool DeleteStoredFile(const std::string& /*path*/) { return false; }
};

// Closes the session's slot on every path out of a scope that opened it.
class SqlSessionCloser {
public:
    explicit SqlSessionCloser(ISqlSession& session) : m_session(session) {}
    ~SqlSessionCloser() { m_session.Close(); }
    SqlSessionCloser(const SqlSessionCloser&) = delete;
    SqlSessionCloser& operator=(const SqlSessionCloser&) = delete;

private:
    ISqlSession& m_session;
};
