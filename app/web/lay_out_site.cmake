# Lays out the browser page next to the built program: index.html carries the game's version; the manifest and
# index.html name every file they load with its version (a fingerprint of its bytes, so a server may keep it for
# good), index.html knows the program's sizes unpacked (for its loading bar), the offline worker lists the versioned
# files and is stamped with a fingerprint of all of them, so that any change makes a new worker that browsers
# install. Last, each file that packs smaller gets its brotli (.br) and gzip (.gz) copy beside it, for a server to
# send as they stand.
# cmake -DSHELL=app/web/shell -DSITE=build/web/site -DVERSION=0.1.0 -DBROTLI=... -DGZIP=... -P lay_out_site.cmake
set(HUEWARD_VERSION "${VERSION}")
# version(FILE VAR): VAR is the first 16 hex digits of FILE's SHA-256.
function(version file var)
  file(SHA256 "${SITE}/${file}" hash)
  string(SUBSTRING "${hash}" 0 16 hash)
  set(${var} "${hash}" PARENT_SCOPE)
endfunction()

version(hueward.js HUEWARD_JS_VERSION)
version(hueward.wasm HUEWARD_WASM_VERSION)
version(icon-192.png HUEWARD_ICON_192_VERSION)
version(icon-512.png HUEWARD_ICON_512_VERSION)
file(SIZE "${SITE}/hueward.js" HUEWARD_JS_BYTES)
file(SIZE "${SITE}/hueward.wasm" HUEWARD_WASM_BYTES)
configure_file("${SHELL}/manifest.webmanifest" "${SITE}/manifest.webmanifest" @ONLY)
version(manifest.webmanifest HUEWARD_MANIFEST_VERSION)
configure_file("${SHELL}/index.html" "${SITE}/index.html" @ONLY)

set(fingerprints "")
foreach(file index.html manifest.webmanifest hueward.js hueward.wasm icon-192.png icon-512.png)
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND fingerprints "${hash}")
endforeach()
string(SHA256 build "${fingerprints}")
string(SUBSTRING "${build}" 0 16 HUEWARD_BUILD)
configure_file("${SHELL}/sw.js" "${SITE}/sw.js" @ONLY)

foreach(file index.html manifest.webmanifest sw.js hueward.js hueward.wasm icon-192.png icon-512.png)
  set(raw "${SITE}/${file}")
  file(SIZE "${raw}" raw_size)
  execute_process(COMMAND "${BROTLI}" -q 11 -f -o "${raw}.br" "${raw}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${GZIP}" -9 -n -c "${raw}" OUTPUT_FILE "${raw}.gz" COMMAND_ERROR_IS_FATAL ANY)
  foreach(packed "${raw}.br" "${raw}.gz")
    file(SIZE "${packed}" packed_size)
    if(NOT packed_size LESS raw_size)
      file(REMOVE "${packed}")  # already packed (the icons): served as it is
    endif()
  endforeach()
endforeach()
