# How code joins the build: compiler settings, the precompiled headers and the helpers every
# CMakeLists.txt of the tree uses. A new .cpp file in an existing folder joins on the next
# configure (sources are globbed); a new folder of tests/ becomes a new test executable.

option(BRONTIVEX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test)" OFF)
option(BRONTIVEX_BENCH "Build the benchmarks under bench/ (scripts/bench)" OFF)
option(BRONTIVEX_FUZZ "Build the libFuzzer targets under fuzz/ (scripts/fuzz); only those are built in such a tree" OFF)
option(BRONTIVEX_PCH "Precompile the heavy third-party headers" ON)
option(BRONTIVEX_UNITY "Compile sources in unity batches" ON)
option(BRONTIVEX_LINE_TABLES "Debug information as line tables only (-g1): enough for sanitizer
  and crash traces at a fraction of the size; OFF for full debug information" ON)
set(BRONTIVEX_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

# Warnings are errors in our code in every build type.
set(BRONTIVEX_WARNINGS -Wall -Wextra -Werror)

string(REGEX MATCH "^[0-9]+" BRONTIVEX_COMPILER_MAJOR "${CMAKE_CXX_COMPILER_VERSION}")
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # lld links in a fraction of the time GNU ld takes; prefer the one of the same release.
  find_program(BRONTIVEX_LLD NAMES ld.lld-${BRONTIVEX_COMPILER_MAJOR} ld.lld)
  if(BRONTIVEX_LLD)
    add_link_options(--ld-path=${BRONTIVEX_LLD})
    # The static initialisers of every source run at load: kept together instead of one in
    # each source's code, they fault in a few pages rather than a window around each of them
    # (about 2 MiB less of the application's code resident).
    add_link_options($<$<CONFIG:Release,RelWithDebInfo>:LINKER:-z,keep-text-section-prefix>)
    # The loader reads every relocation at start: relative ones packed take a few KiB instead
    # of more than a MiB of resident table (glibc 2.36 reads them).
    add_link_options(LINKER:-z,pack-relative-relocs)
  endif()
  if(BRONTIVEX_PCH)
    # Without a timestamp inside, a precompiled header is the same file when built again, so
    # ccache can cache the sources that use it (it also needs the sloppiness the scripts set).
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  endif()
endif()

if(BRONTIVEX_LINE_TABLES)
  foreach(config DEBUG RELWITHDEBINFO)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
  endforeach()
endif()

if(BRONTIVEX_SANITIZE)
  # Any report fails the test that caused it: UBSan stops instead of carrying on.
  set(sanitize -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${sanitize} -fno-omit-frame-pointer)
  add_link_options(${sanitize})
endif()

if(BRONTIVEX_FUZZ)
  # Coverage for the fuzzer; the targets link it (fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Our code: warnings as errors, includes from the top of the tree.
function(brontivex_defaults target)
  target_compile_options(${target} PRIVATE ${BRONTIVEX_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# Collects the .cpp files of folder trees (relative to the top of the tree).
function(brontivex_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The heavy headers nearly every source of the module includes (Qt, QCoro, nlohmann, simdjson).
set(BRONTIVEX_MODULE_PCH
  <optional> <functional> <vector> <memory> <string> <exception> <stdexcept> <algorithm> <utility>
  <QObject> <QString> <QStringList> <QList> <QHash> <QVariant> <QPointer> <QTimer> <QUrl>
  <QDateTime> <QRegularExpression> <QFile> <QDir>
  <QWidget> <QLabel> <QPainter> <QPainterPath> <QVBoxLayout> <QHBoxLayout> <QAbstractButton>
  <QScrollArea> <QMouseEvent> <QKeyEvent> <QLineEdit> <QApplication>
  <QNetworkReply> <QNetworkAccessManager>
  <QCoroTask> <QCoroNetworkReply> <nlohmann/json.hpp> <simdjson.h>)
# The application adds the record tables, which every record source includes and which cost
# most of its compile time; the tests add GoogleTest and Qt Test.
set(BRONTIVEX_RECORD_PCH app/models/json/record_schema.h app/models/json/decode_reply.h)
list(TRANSFORM BRONTIVEX_RECORD_PCH PREPEND ${PROJECT_SOURCE_DIR}/)
set(BRONTIVEX_APP_PCH ${BRONTIVEX_MODULE_PCH} ${BRONTIVEX_RECORD_PCH})
set(BRONTIVEX_TEST_PCH ${BRONTIVEX_APP_PCH} <gtest/gtest.h> <gmock/gmock.h> <QTest>)

# Precompiled headers: `donor` builds the list of headers once ...
function(brontivex_pch donor headers)
  if(BRONTIVEX_PCH)
    target_precompile_headers(${donor} PRIVATE ${${headers}})
  endif()
endfunction()

# ... and these targets reuse it (their compile flags must match the donor's: same sanitizers,
# same position-independence).
function(brontivex_pch_from donor)
  if(BRONTIVEX_PCH)
    foreach(target IN LISTS ARGN)
      target_precompile_headers(${target} REUSE_FROM ${donor})
    endforeach()
  endif()
endfunction()

# Unity batches for a target whose sources are many small files; with ONLY, just the sources
# whose path matches the regular expression join batches. Sources of one batch share file-local
# names, so those must be unique among them.
function(brontivex_unity target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ONLY" "")
  if(NOT BRONTIVEX_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${BRONTIVEX_UNITY_BATCH})
  if(arg_ONLY)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources EXCLUDE REGEX "${arg_ONLY}")
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
