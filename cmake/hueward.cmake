# Helpers that every module's CMakeLists.txt uses.

# Warnings are errors in our own code only; third-party headers come in as system headers.
function(hueward_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /WX)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
    # A precompiled header that cannot be used is an error, not a silent slow build.
    if(HUEWARD_PCH)
      target_compile_options(${target} PRIVATE -Winvalid-pch)
    endif()
    # g++ 12 at -O3 reports overlaps that cannot happen inside std::string's operator+ (GCC bug 105329).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
  endif()
endfunction()

# Precompiled headers: the standard library, glm and (in the tests) GoogleTest are parsed once per build, not once
# per file. Every library and benchmark shares the one of hueward_pch, every test program the one of
# hueward_test_pch. The release and web builds compile without them, so a missing include still fails there.
set(HUEWARD_PCH_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <functional> <limits> <map> <memory> <optional> <ostream>
  <span> <string> <string_view> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
# The tests' further headers: GoogleTest's and the files and streams many of them write and read.
set(HUEWARD_TEST_PCH_HEADERS <filesystem> <fstream> <sstream> <gtest/gtest.h> <gmock/gmock.h>)

# The targets whose precompiled headers the others reuse; each builds one empty file.
function(hueward_pch_hosts)
  if(NOT HUEWARD_PCH)
    return()
  endif()
  set(source "${CMAKE_BINARY_DIR}/hueward_pch.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// Builds a shared precompiled header.\n")
  add_library(hueward_pch OBJECT "${source}")
  target_precompile_headers(hueward_pch PRIVATE ${HUEWARD_PCH_HEADERS})
  hueward_warnings(hueward_pch)
  if(HUEWARD_TESTS AND NOT HUEWARD_ENGINE_ONLY)
    add_library(hueward_test_pch OBJECT "${source}")
    target_link_libraries(hueward_test_pch PRIVATE GTest::gtest GTest::gmock)
    target_precompile_headers(hueward_test_pch PRIVATE ${HUEWARD_PCH_HEADERS} ${HUEWARD_TEST_PCH_HEADERS})
    hueward_warnings(hueward_test_pch)
  endif()
endfunction()

# hueward_use_pch(TARGET): TARGET's files start from the shared precompiled header.
function(hueward_use_pch target)
  if(HUEWARD_PCH)
    target_precompile_headers(${target} REUSE_FROM hueward_pch)
  endif()
endfunction()

# hueward_library(NAME [SMALL] [DEPS lib...] [SOURCES file...])
# A static library of the .cpp files in the calling folder (or SOURCES if given). SMALL is for code that runs
# outside the world's frames (the command line, the commands' own code round the frames, files read at a level's
# load): an optimised build compiles it for size.
# Includes are written from the repository root: #include "platform/core/world.hpp".
function(hueward_library name)
  cmake_parse_arguments(ARG "SMALL" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    hueward_warnings(${name})
    hueward_use_pch(${name})
    if(ARG_SMALL)
      target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-Os>)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# hueward_test(NAME [DEPS lib...])
# One GoogleTest program of the .cpp files in the calling folder, registered with CTest.
function(hueward_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} hueward_test_main)
  hueward_warnings(${name})
  if(HUEWARD_PCH)
    target_precompile_headers(${name} REUSE_FROM hueward_test_pch)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HUEWARD_LOG=quiet")
endfunction()

# hueward_bench(NAME [DEPS lib...])
function(hueward_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  hueward_warnings(${name})
  hueward_use_pch(${name})
endfunction()
