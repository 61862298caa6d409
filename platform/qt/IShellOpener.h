#pragma once

#include <string>

namespace plat {

// The desktop's "open": a file or folder in the program the desktop chooses for it, a web address in
// the browser. Code that opens what it made goes through the current opener, so that tests record
// what would have been opened instead of starting programs.
class IShellOpener {
public:
    virtual ~IShellOpener() = default;
    // A local file or folder. False when the desktop started nothing.
    virtual bool OpenPath(const std::string& path) = 0;
    // A web address taken exactly as written: the caller has encoded what must be encoded.
    virtual bool OpenAddress(const std::string& address) = 0;
};

// The opener in use: the Qt one unless another was installed.
IShellOpener& CurrentShellOpener();
// Installs an opener for the process (nullptr restores the Qt one) and returns the one installed
// before. Not owned.
IShellOpener* SetShellOpener(IShellOpener* opener);

} // namespace plat
