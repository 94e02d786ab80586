# Third-party libraries, all from Debian packages (scripts/setup installs them).
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

if(NOT HUEWARD_ENGINE_ONLY)
  if(HUEWARD_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
  endif()
  if(HUEWARD_BENCH)
    find_package(benchmark REQUIRED)
  endif()
  find_package(CLI11 CONFIG QUIET)
endif()
