# Run by CPack on the .deb's staged files: Debian keeps the programs of games in /usr/games, so the package
# moves the program there from bin/, where `cmake --install` puts it.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/hueward" "${root}/games/hueward")
file(GLOB left "${root}/bin/*")
if(left)
  message(FATAL_ERROR "the package's bin/ holds more than the game: ${left}")
endif()
file(REMOVE_RECURSE "${root}/bin")
