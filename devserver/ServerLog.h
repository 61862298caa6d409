#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>

// The server's log: one line per event worth an operator's attention (refused connections and
// slots, results over the limit, database trouble). Goes to standard error unless the program that
// embeds the server takes the lines itself.
class ServerLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    explicit ServerLog(Sink sink = {}) : m_sink(std::move(sink)) {}

    // Safe from any thread; lines never mix.
    void Write(const std::string& line) const;

private:
    Sink m_sink;
    mutable std::mutex m_mutex;
};
