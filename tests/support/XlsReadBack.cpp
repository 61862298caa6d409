/*
 * Runs the reader script named by KORVANTA_XLS_READER in three modes, picked by the first argument
 * (none, --stream or --records). Its status and printed lines pass through unchanged.
 */
#include "tests/support/XlsReadBack.h"

#include "tests/support/PythonScript.h"

namespace {

XlsReadBack RunReader(std::vector<std::string> arguments) {
    const PythonScriptOutput output = RunPythonScript(KORVANTA_XLS_READER, std::move(arguments));
    return {output.ok, output.lines};
}

} // namespace

XlsReadBack ReadXlsWithXlrd(const std::string& path) {
    return RunReader({path});
}

XlsReadBack CompareXlsStream(const std::string& path, const std::string& expectedStreamPath) {
    return RunReader({"--stream", path, expectedStreamPath});
}

XlsReadBack ReadXlsRecords(const std::string& path) {
    return RunReader({"--records", path});
}
