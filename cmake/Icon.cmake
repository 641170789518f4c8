# SPDX-License-Identifier: GPL-3.0-or-later
# The application icon. kestrova-icon draws it from the demo art into the
# committed hicolor files (scripts/make-icons.sh); the editor has the PNGs
# compiled in, so every window shows it, and a test fails when the committed
# files no longer match the drawing.
set(KSTV_APP_ID org.kestrova.KestrovaX)
set(KSTV_ICON_THEME_DIR ${CMAKE_SOURCE_DIR}/data/icons/hicolor)
set(KSTV_ICON_SIZES 16 22 24 32 48 64 128 256)

add_executable(kestrova-icon tools/icon/main.cpp tools/icon/IconArt.cpp)
kstv_include_root(kestrova-icon PRIVATE tools/icon)
target_link_libraries(kestrova-icon PRIVATE kestrova_demo kestrova_render Qt6::Gui)

set(KSTV_ICON_PNGS)
foreach(size ${KSTV_ICON_SIZES})
  list(APPEND KSTV_ICON_PNGS data/icons/hicolor/${size}x${size}/apps/${KSTV_APP_ID}.png)
endforeach()
# Resource paths: ":/icons/SIZExSIZE/apps/ID.png".
qt_add_resources(kestrova kestrova_icon
  PREFIX /icons BASE data/icons/hicolor FILES ${KSTV_ICON_PNGS})

add_test(NAME icon_matches_drawing COMMAND kestrova-icon --check ${KSTV_ICON_THEME_DIR})
