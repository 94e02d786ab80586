# Plays a sim run with --trace and compares the trace's SHA-256 with the recorded one: every frame of the run,
# not only its level ends, must come out the same in every build.
# cmake [-DEMULATOR=...] -DHUEWARD=... -DOPTIONS=... -DEXPECTED=... -DTRACE=... -P check_trace.cmake
# (EMULATOR: what runs the program, node for the web build's)
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(COMMAND ${EMULATOR} "${HUEWARD}" sim ${options} --trace "${TRACE}" OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "hueward sim ${OPTIONS} exited with ${status}")
endif()
file(SHA256 "${TRACE}" actual)
if(NOT actual STREQUAL EXPECTED)
  message(FATAL_ERROR "the trace of `hueward sim ${OPTIONS}` (${TRACE}) has SHA-256 ${actual}, recorded ${EXPECTED}; "
                      "a change meant to change it re-records with scripts/record-replays")
endif()
