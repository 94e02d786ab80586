# The installed game and its .deb (scripts/package): who publishes it and the texts that the menu entry, the
# metainfo and the package say about it; app/desktop holds the files they go into.

# The publisher's details. The screenshot is one of docs/shots/ as the home page serves it.
set(HUEWARD_RELEASE_DATE "2027-01-04")
set(HUEWARD_MAINTAINER "Hueward developers <hueward@users.noreply.github.com>")
set(HUEWARD_HOMEPAGE "https://github.com/hueward/hueward")
set(HUEWARD_APP_ID "io.github.hueward.hueward")
set(HUEWARD_LICENSE "LicenseRef-proprietary")
set(HUEWARD_SCREENSHOT_URL "${HUEWARD_HOMEPAGE}/raw/main/docs/shots/metainfo-level-2.png")
set(HUEWARD_SCREENSHOT_CAPTION "Level 2: turrets of the minions' colours guard the queen")

set(HUEWARD_SUMMARY "Build turrets of the minions' colours and guard the queen")
# Paragraphs, wrapped for the package's 80 columns.
set(HUEWARD_DESCRIPTION
  "Waves of red, purple and green minions walk a winding path towards the
queen. Tap the build spots beside the path to build turrets, each of which
fires only at minions of its own colour, and pay for them with the money the
fallen minions leave. Let too many of a colour through and the level is
lost."
  "From level 3 on, a boss ends the wave: shoot it down with the gun, one tap a
shot, before it reaches the queen. Every minion colour carries a shape of
its own, so the colours can be told apart without their hues."
  "The game is played upright, as on a phone: in a window of that shape or full
screen, with the mouse. Progress is kept between sessions.")

# `cmake --install` does not build first: scripts/package builds the program and its files, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hueward)
set(CPACK_PACKAGE_VENDOR "The Hueward developers")
set(CPACK_PACKAGE_CONTACT "${HUEWARD_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${HUEWARD_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${HUEWARD_SUMMARY}")
list(JOIN HUEWARD_DESCRIPTION "\n\n" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_INSTALL_DIRECTORY hueward)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/deb_games_folder.cmake")
include(CPack)
