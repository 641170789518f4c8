# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages kestrova.1 and kestrova-export.1, made by help2man from the
# programs' own --help and --version at build time, gzipped for share/man/man1.
find_program(KSTV_HELP2MAN help2man REQUIRED)
find_program(KSTV_GZIP gzip REQUIRED)
# The pages' date: the changelog's, so that every build makes the same pages.
execute_process(COMMAND dpkg-parsechangelog -l ${CMAKE_SOURCE_DIR}/data/debian/changelog
    -S Timestamp
  OUTPUT_VARIABLE KSTV_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(KSTV_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(KSTV_MAN_PAGES)
foreach(page "kestrova|level editor for one NES game"
             "kestrova-export|pictures, listings and patches of the level editor's views, headless")
  string(REPLACE "|" ";" page "${page}")
  list(GET page 0 program)
  list(GET page 1 summary)
  set(out ${KSTV_MAN_DIR}/${program}.1)
  add_custom_command(OUTPUT ${out}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KSTV_MAN_DIR}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${KSTV_RELEASE_TIME}
      ${KSTV_HELP2MAN} --no-info --no-discard-stderr --name=${summary}
      --output=${out} $<TARGET_FILE:${program}>
    COMMAND ${KSTV_GZIP} -9nf ${out}
    DEPENDS ${program} ${CMAKE_SOURCE_DIR}/data/debian/changelog
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  list(APPEND KSTV_MAN_PAGES ${out}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${KSTV_MAN_PAGES})
