# Copies the page's own files next to the built program, the page with the game's version written in, and stamps
# the offline worker with a fingerprint of every file it keeps, so that any change to them makes a new worker that
# browsers install.
# cmake -DSHELL=app/web/shell -DSITE=build/web/site -DVERSION=0.1.0 -P lay_out_site.cmake
set(HUEWARD_VERSION "${VERSION}")
configure_file("${SHELL}/index.html" "${SITE}/index.html" @ONLY)
configure_file("${SHELL}/manifest.webmanifest" "${SITE}/manifest.webmanifest" COPYONLY)
set(fingerprints "")
foreach(file index.html manifest.webmanifest hueward.js hueward.wasm icon-192.png icon-512.png)
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND fingerprints "${hash}")
endforeach()
string(SHA256 build "${fingerprints}")
string(SUBSTRING "${build}" 0 16 HUEWARD_BUILD)
configure_file("${SHELL}/sw.js" "${SITE}/sw.js" @ONLY)
