# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening of Debian's own packages: dpkg-buildflags' flags (every
# hardening feature, as DEB_BUILD_MAINT_OPTIONS=hardening=+all asks) added to
# the build that the package is made of. The build type keeps choosing the
# optimisation and the debug information (the package is stripped); the
# sanitizer build has hardening of its own.
option(KSTV_DPKG_BUILDFLAGS "Add dpkg-buildflags' hardening flags" ON)
find_program(KSTV_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
if(KSTV_DPKG_BUILDFLAGS AND KSTV_DPKG_BUILDFLAGS_PROGRAM AND NOT KSTV_SANITIZE)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        ${KSTV_DPKG_BUILDFLAGS_PROGRAM} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?)$")
    set(KSTV_DPKG_${kind} ${flags})
  endforeach()
  add_compile_options(${KSTV_DPKG_CPPFLAGS} ${KSTV_DPKG_CXXFLAGS})
  add_link_options(${KSTV_DPKG_LDFLAGS})
  message(STATUS "dpkg-buildflags: ${KSTV_DPKG_CPPFLAGS} ${KSTV_DPKG_CXXFLAGS} ${KSTV_DPKG_LDFLAGS}")
endif()
