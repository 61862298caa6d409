# Writes OUTPUT: the seconds since 1970 (UTC) of this build, or SOURCE_DATE_EPOCH for a reproducible one.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(seconds $ENV{SOURCE_DATE_EPOCH})
else()
    string(TIMESTAMP seconds "%s" UTC)
endif()
file(WRITE ${OUTPUT}.new "#include <cstdint>\n\nextern const std::int64_t kProgramLinkTime;\nconst std::int64_t kProgramLinkTime = ${seconds};\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
