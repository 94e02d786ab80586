# Lays out the web bundle and packs it: the site's files, a brotli (.br) and a gzip (.gz) copy of each that is
# not already compressed (the build's own copies where it made them and they are not older than the file; made
# here with the same tools otherwise), and the README.txt for the host, zipped with index.html at the top.
# cmake -DSITE=site -DSTAGE=stage -DVERSION=0.1.0 -DREADME=README.txt.in -DBROTLI=brotli -DOUTPUT=x.zip -P make_bundle.cmake
file(REMOVE_RECURSE "${STAGE}")
file(COPY "${SITE}/" DESTINATION "${STAGE}")
if(NOT EXISTS "${STAGE}/index.html")
  message(FATAL_ERROR "${SITE} holds no index.html: build the web preset first")
endif()

# True when COPY is missing or older than FILE.
function(stale file copy result)
  set(${result} FALSE PARENT_SCOPE)
  if(NOT EXISTS "${copy}" OR ("${file}" IS_NEWER_THAN "${copy}" AND NOT "${copy}" IS_NEWER_THAN "${file}"))
    set(${result} TRUE PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES FALSE RELATIVE "${STAGE}" "${STAGE}/*")
foreach(file IN LISTS files)
  if(file MATCHES "\\.(br|gz|png)$")
    continue()
  endif()
  stale("${STAGE}/${file}" "${STAGE}/${file}.br" make_br)
  if(make_br)
    execute_process(COMMAND "${BROTLI}" -q 11 -f -o "${STAGE}/${file}.br" "${STAGE}/${file}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  stale("${STAGE}/${file}" "${STAGE}/${file}.gz" make_gz)
  if(make_gz)
    execute_process(COMMAND gzip -9 -n -c "${STAGE}/${file}" OUTPUT_FILE "${STAGE}/${file}.gz" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
configure_file("${README}" "${STAGE}/README.txt" @ONLY)

file(GLOB_RECURSE packed LIST_DIRECTORIES FALSE RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT packed)
file(REMOVE "${OUTPUT}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${OUTPUT}" --format=zip -- ${packed}
                WORKING_DIRECTORY "${STAGE}" COMMAND_ERROR_IS_FATAL ANY)
