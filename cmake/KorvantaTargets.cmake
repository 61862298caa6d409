# Shared build settings: one INTERFACE target carries the warnings and sanitizer flags, and a few
# helpers keep every library, program and test built the same way.

add_library(korvanta_build_flags INTERFACE)
target_compile_options(korvanta_build_flags INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
    -Wimplicit-fallthrough -Wformat=2)
# GCC 12, when optimising, reports the string code it inlines as out of bounds, overflowing,
# overreading or uninitialised (false positives on its own string class, gone in later releases);
# unoptimised builds, the CI's among them, keep these warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(korvanta_build_flags INTERFACE
        "$<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds;-Wno-maybe-uninitialized;-Wno-stringop-overflow;-Wno-stringop-overread>")
endif()
# The source root is the include root: every project include names its folder
# (#include "net/CServerConnection.h").
target_include_directories(korvanta_build_flags INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(korvanta_build_flags INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS
    QT_NO_FOREACH QT_USE_QSTRINGBUILDER)
if(KORVANTA_WERROR)
    target_compile_options(korvanta_build_flags INTERFACE -Werror)
endif()
# ThreadSanitizer for the threads' suites (scripts/test-threads); it cannot be combined with the
# address sanitizer of the ordinary suite.
option(KORVANTA_TSAN "Build with ThreadSanitizer" OFF)
if(KORVANTA_TSAN)
    if(KORVANTA_SANITIZE)
        message(FATAL_ERROR "KORVANTA_TSAN and KORVANTA_SANITIZE exclude each other")
    endif()
    target_compile_options(korvanta_build_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(korvanta_build_flags INTERFACE -fsanitize=thread)
endif()
if(KORVANTA_SANITIZE)
    target_compile_options(korvanta_build_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(korvanta_build_flags INTERFACE -fsanitize=address,undefined)
    # Programs link at fixed addresses: at -O0 the undefined-behaviour checks leave over a million
    # pointers in a test program's data, which the loader relocated at every start of a position-
    # independent one, half a second of each of the suite's thousand test processes.
    target_link_options(korvanta_build_flags INTERFACE -no-pie)
endif()

# Unity builds for the test builds (scripts/test, scripts/test-threads): a target's units are compiled
# in batches, each batch one unit, so the headers and templates they share are parsed and
# instantiated once per batch rather than once per unit. Units that define a file-local name (or a
# macro) alike go into different batches (cmake/unity_collisions.py reads them), so test files may
# keep their local helpers' names.
option(KORVANTA_UNITY "Compile each target's units in batches" OFF)
# The default build compiles every unit on its own. A unit that compiles only after another unit of its
# batch (a header it forgot, brought in by its neighbour) would pass the unity build and break the
# default one; the ThreadSanitizer build of CI (scripts/test-threads) turns this on, so that every
# library unit is compiled there on its own, as the default build compiles it.
option(KORVANTA_LIBRARIES_ALONE "Compile each library unit on its own, even with KORVANTA_UNITY" OFF)
find_package(Python3 COMPONENTS Interpreter)
function(korvanta_unity_build target batch_size)
    if(NOT KORVANTA_UNITY)
        return()
    endif()
    if(NOT Python3_Interpreter_FOUND)
        message(FATAL_ERROR "KORVANTA_UNITY needs python3 to find the units that must stay apart")
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    execute_process(
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_collisions.py --groups ${batch_size}
                ${sources}
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        OUTPUT_VARIABLE batches OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" batches "${batches}")
    foreach(line IN LISTS batches)
        string(REGEX MATCH "^([0-9]+) (.*)$" matched "${line}")
        set_source_files_properties(${CMAKE_MATCH_2} PROPERTIES UNITY_GROUP ${target}_${CMAKE_MATCH_1})
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Precompiled headers (cmake/KorvantaPrecompiled.h) for every library and test program; off, each unit
# parses its headers itself, which proves that every unit includes what it uses. Off by default: a
# target's header came to over 200 MB under the sanitizers, and every unit that loads it pays several
# seconds of page faults (a small unit seven seconds for nothing); a whole sanitized build took a fifth
# more processor time with them than without.
option(KORVANTA_PCH "Precompile the common system headers of each target" OFF)
# A precompiled header costs as much as parsing its headers a few times over, so a target of only a few
# units goes without.
function(korvanta_precompile_headers target)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources units)
    if(KORVANTA_PCH AND units GREATER_EQUAL 6)
        target_precompile_headers(${target} PRIVATE
            "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/KorvantaPrecompiled.h>")
    endif()
endfunction()

# korvanta_library(<name> [QT] LIBS <deps...> [EXCLUDE <paths...>])
# A static library of every source in the calling folder and its subfolders (a folder's families,
# like ui/list, belong to it). Sources are globbed so that adding a class does not mean touching the
# build files; EXCLUDE names files or subfolders, relative to the folder, that are not part of it.
function(korvanta_library name)
    cmake_parse_arguments(ARG "QT" "" "LIBS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
    endforeach()
    list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$")
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(NOT compiled)
        # A folder whose code has not been written yet: an interface target keeps the graph whole.
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE korvanta_build_flags ${ARG_LIBS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC korvanta_build_flags ${ARG_LIBS})
    korvanta_precompile_headers(${name})
    if(NOT KORVANTA_LIBRARIES_ALONE)
        korvanta_unity_build(${name} 16)
    endif()
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
        # With Ninja, moc reruns only for headers it has seen before: when the folder gained a file,
        # drop moc's stamp so that the new header is scanned on this build.
        if(DEFINED KORVANTA_MOC_SOURCES_${name} AND NOT "${KORVANTA_MOC_SOURCES_${name}}" STREQUAL "${sources}")
            file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
        endif()
        set(KORVANTA_MOC_SOURCES_${name} "${sources}" CACHE INTERNAL "")
    endif()
endfunction()
