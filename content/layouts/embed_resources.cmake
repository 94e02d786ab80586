# Writes OUTPUT, a C++ file holding every .json file under ROOT as a byte array, for embedded_resources.hpp.
# Run with: cmake -DROOT=<resources folder> -DOUTPUT=<file.cpp> -P embed_resources.cmake
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.json")
list(SORT files)

set(body "")
set(table "")
set(index 0)
foreach(file IN LISTS files)
  file(READ "${ROOT}/${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
         bytes "${bytes}")
  string(APPEND body "const unsigned char file${index}[] = {\n    ${bytes}0x00};\n")
  string(APPEND table "    {\"${file}\", file${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()

set(text "// Generated from resources/ by content/layouts/embed_resources.cmake; do not edit.
#include \"content/layouts/embedded_resources.hpp\"

#include <cstddef>

namespace content {
namespace {

struct File {
    const char* path;
    const unsigned char* bytes;
    std::size_t size;
};

${body}
const File kFiles[] = {
${table}    {nullptr, nullptr, 0},
};

}  // namespace

std::optional<std::string_view> EmbeddedResource(std::string_view path) {
    for (const File& file : kFiles)
        if (file.path && path == file.path) return std::string_view(reinterpret_cast<const char*>(file.bytes), file.size);
    return std::nullopt;
}

std::vector<std::string_view> EmbeddedResourcePaths() {
    std::vector<std::string_view> paths;
    for (const File& file : kFiles)
        if (file.path) paths.emplace_back(file.path);
    return paths;
}

}  // namespace content
")

# Rewriting an unchanged file would rebuild everything that depends on it.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
