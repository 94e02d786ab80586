# Writes the package's changelog, one entry for the release of the version and date the build carries, and
# compresses it as Debian keeps them (gzip -9, no name or time stamp).
# cmake -DVERSION=0.1.0 -DDATE=2027-01-04 -DMAINTAINER="Name <address>" -DOUTPUT=changelog -P write_changelog.cmake
execute_process(COMMAND date -u -R -d "${DATE}" OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
file(WRITE "${OUTPUT}" "hueward (${VERSION}) unstable; urgency=medium

  * Release ${VERSION}.

 -- ${MAINTAINER}  ${when}
")
execute_process(COMMAND gzip -9nf "${OUTPUT}" COMMAND_ERROR_IS_FATAL ANY)
