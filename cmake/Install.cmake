# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install: the two programs with their manual pages, the desktop
# entry, the icon, the AppStream metainfo, the documentation with the
# copyright and the changelog, and the generated demo data in
# share/kestrova/demo, where both programs find it (so that a user can try the
# editor and kestrova-export on something real; nothing needs share/doc).
include(GNUInstallDirs)
set(KSTV_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kestrova)
set(KSTV_DEMO_DIR ${CMAKE_INSTALL_DATADIR}/kestrova/demo)

# The changelog, gzipped as Debian keeps it.
set(KSTV_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog)
add_custom_command(OUTPUT ${KSTV_CHANGELOG}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/debian/changelog ${KSTV_CHANGELOG}
  COMMAND gzip -9nf ${KSTV_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/debian/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${KSTV_CHANGELOG}.gz)

install(TARGETS kestrova kestrova-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KSTV_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/${KSTV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${KSTV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# The README's links into docs/ keep working in the installed copy.
install(FILES README.md data/debian/copyright ${KSTV_CHANGELOG}.gz DESTINATION ${KSTV_DOC_DIR})
install(FILES docs/config-language.md DESTINATION ${KSTV_DOC_DIR}/docs)
install(DIRECTORY docs/images DESTINATION ${KSTV_DOC_DIR}/docs)
install(FILES ${KSTV_BIN_DIR}/velbrand.nes ${KSTV_BIN_DIR}/dravin31.pal ${KSTV_BIN_DIR}/kestrova.dat
  DESTINATION ${KSTV_DEMO_DIR})

# The validators and the installed tree, as tests.
add_test(NAME desktop_entry_valid
  COMMAND desktop-file-validate ${CMAKE_SOURCE_DIR}/data/${KSTV_APP_ID}.desktop)
add_test(NAME metainfo_valid
  COMMAND appstreamcli validate --no-net ${CMAKE_SOURCE_DIR}/data/${KSTV_APP_ID}.metainfo.xml)
add_test(NAME install_tree
  COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-install.sh ${CMAKE_BINARY_DIR} ${KSTV_APP_ID})
set_tests_properties(install_tree PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
