# SPDX-License-Identifier: GPL-3.0-or-later
# cpack -G DEB: a Debian package of the install tree under /usr. Its
# dependencies are the packages of the libraries the programs link, as
# dpkg-shlibdeps finds them (the Debian Qt 6 packages and the C++ runtime),
# and Qt's platform plugins.
set(KSTV_PACKAGE_CONTACT "Kestrova X developers <developers@kestrova.invalid>"
  CACHE STRING "Maintainer of the Debian package: name and e-mail address")

set(CPACK_PACKAGE_NAME kestrova)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kestrova X developers")
set(CPACK_PACKAGE_CONTACT ${KSTV_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "level editor for one NES game")
# Lines of the extended description, as a Debian control file wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kestrova X reads the game's cartridge image, a colour palette and a"
  "configuration file of its own, shows the level's tiles, blocks, screen"
  "layouts and enemies as the console composes them, plays the palette"
  "animations, and lets a ROM hacker re-palette blocks, change block types"
  "and drag enemies. kestrova-export writes pictures of every view, replays"
  "scripted sessions and writes the edited image or an IPS patch. A demo"
  "game image made by the project is installed with it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the platform plugins
# (xcb for the editor, offscreen for kestrova-export), and the face the
# windows are designed for, DejaVu Sans Condensed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-extra")
# Directories as Debian has them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# The package is the same in every build; the sanitizer build does not make it
# again. One package, made first, for the checks of its contents, lintian's and
# the start from its menu entry.
if(NOT KSTV_SANITIZE)
  set(KSTV_TEST_PACKAGE_DIR ${CMAKE_BINARY_DIR}/test-package)
  add_test(NAME deb_build COMMAND ${CMAKE_SOURCE_DIR}/tests/install/build-package.sh
    ${CMAKE_BINARY_DIR} ${KSTV_TEST_PACKAGE_DIR})
  add_test(NAME deb_package COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-package.sh
    ${KSTV_TEST_PACKAGE_DIR} ${KSTV_APP_ID})
  add_test(NAME deb_lintian
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-lintian.sh ${KSTV_TEST_PACKAGE_DIR})
  add_test(NAME deb_start_from_menu COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-deb-start.sh
    ${KSTV_TEST_PACKAGE_DIR} ${KSTV_APP_ID})
  set_tests_properties(deb_build PROPERTIES FIXTURES_SETUP kestrova_deb)
  set_tests_properties(deb_package deb_lintian deb_start_from_menu PROPERTIES
    FIXTURES_REQUIRED kestrova_deb)
endif()
