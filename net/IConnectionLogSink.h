#pragma once

#include <string_view>

// Where a connection writes its log lines: the login console while it exists. The connection calls
// it from whichever thread runs it, so an implementation that shows the lines hands them over to
// its own thread.
class IConnectionLogSink {
public:
    virtual ~IConnectionLogSink() = default;
    // The local-time prefix "[year-mm-dd hh:mm:ss.mmm] " of the next text.
    virtual void AppendTimestamp() = 0;
    virtual void AppendText(std::string_view text) = 0;
};
