# cmake --install: the two programs, the desktop entry, the icon, the AppStream
# metainfo, the documentation and the generated demo data (so that a user can
# try the editor and kestrova-export on something real).
include(GNUInstallDirs)
set(KSTV_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kestrova)

install(TARGETS kestrova kestrova-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${KSTV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${KSTV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# The README's links into docs/ keep working in the installed copy.
install(FILES README.md DESTINATION ${KSTV_DOC_DIR})
install(FILES docs/config-language.md DESTINATION ${KSTV_DOC_DIR}/docs)
install(DIRECTORY docs/images DESTINATION ${KSTV_DOC_DIR}/docs)
install(FILES ${KSTV_BIN_DIR}/velbrand.nes ${KSTV_BIN_DIR}/dravin31.pal ${KSTV_BIN_DIR}/kestrova.dat
  DESTINATION ${KSTV_DOC_DIR}/demo)

# The validators and the installed tree, as tests.
add_test(NAME desktop_entry_valid
  COMMAND desktop-file-validate ${CMAKE_SOURCE_DIR}/data/${KSTV_APP_ID}.desktop)
add_test(NAME metainfo_valid
  COMMAND appstreamcli validate --no-net ${CMAKE_SOURCE_DIR}/data/${KSTV_APP_ID}.metainfo.xml)
add_test(NAME install_tree
  COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-install.sh ${CMAKE_BINARY_DIR} ${KSTV_APP_ID})
set_tests_properties(install_tree PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
