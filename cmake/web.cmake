# The web build. Emscripten's clang must not search /usr/include as a whole, or it
# picks up the host's C library headers; so each header-only library it needs is
# linked on its own into a folder of the build tree, and that folder is the only
# include directory the library's target carries. The targets keep the names that
# the host's packages give them, so modules link the same names on every target.

set(HUEWARD_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web_include")
file(MAKE_DIRECTORY "${HUEWARD_WEB_INCLUDE}")

# hueward_web_headers(TARGET FOLDER PROBE): TARGET gets the host's FOLDER
# (found by the header PROBE inside it) and nothing else beside it.
function(hueward_web_headers target folder probe)
  string(MAKE_C_IDENTIFIER "HUEWARD_HOST_${folder}" cache_name)
  find_path(${cache_name} "${folder}/${probe}" PATHS /usr/include /usr/local/include
    NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
  file(CREATE_LINK "${${cache_name}}/${folder}" "${HUEWARD_WEB_INCLUDE}/${folder}" SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${HUEWARD_WEB_INCLUDE}")
endfunction()

hueward_web_headers(glm::glm glm glm.hpp)
hueward_web_headers(nlohmann_json::nlohmann_json nlohmann json.hpp)

# Emscripten's JS optimiser runs at link time and needs node-acorn from Debian's node folder.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

# The optimiser folds every function that has one caller into that caller, whatever its size: the page's start-up
# (main, with the sound synthesis, the content and the scene) became one function of some 45 KB. WebKit's
# JavaScriptCore now and then trapped in it with "Out of bounds memory access", on code whose inputs are fixed and
# which runs clean under address sanitiser and SAFE_HEAP; Chromium and Firefox did not in 200 starts each. Above 100
# expressions such a function stays apart, which leaves none above 20 KB, at no cost in speed or download
# (tests/web/wasm_functions.test.mjs holds it there).
add_link_options("-sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=100")
