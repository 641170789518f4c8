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
  "game image made by the project is installed with the documentation.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see it: the platform plugins
# (xcb for the editor, offscreen for kestrova-export).
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
include(CPack)

# The package is the same in every build; the sanitizer build does not make it again.
if(NOT KSTV_SANITIZE)
  add_test(NAME deb_package
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-package.sh ${CMAKE_BINARY_DIR} ${KSTV_APP_ID})
endif()
