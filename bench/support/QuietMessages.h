// A message sink for benchmarks: errors go to stderr, notices nowhere.
#pragma once

#include "views/frame/IMessageSink.h"

#include <cstdio>
#include <string>

namespace bench {

class QuietMessages final : public IMessageSink {
public:
    void ShowError(const std::string& text, int /*timeoutMs*/) override {
        std::fprintf(stderr, "error: %s\n", text.c_str());
    }
    void ShowNotice(const std::string& /*text*/, int /*timeoutMs*/) override {}
};

} // namespace bench
