# A monkey's run on a store that holds progress: level 40 stored, level 3 played. The monkey's rules hold the stored
# level and its banked money after every frame (seed 26 wins level 3 within these events); afterwards the folder
# must still hold level 40 or above.
# cmake -DHUEWARD=path/to/hueward -DFOLDER=scratch-folder -P progress_store.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
file(WRITE "${FOLDER}/settings.json" "{\"level\": 40, \"money\": 5000}\n")
execute_process(COMMAND "${HUEWARD}" sim --monkey 26 --level 3 --events 6000 --data-dir "${FOLDER}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the monkey's run failed (${status}): ${errors}")
endif()
file(READ "${FOLDER}/settings.json" stored)
string(JSON level GET "${stored}" level)
if(level LESS 40)
  message(FATAL_ERROR "the stored level fell to ${level}: ${stored}")
endif()
file(REMOVE_RECURSE "${FOLDER}")
