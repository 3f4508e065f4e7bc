# SPDX-License-Identifier: MIT
# What `make install` and the Debian package put where. GNUInstallDirs, so
# the prefix (/usr/local by default, /usr for the package) and DESTDIR are
# honoured and nothing here names an absolute folder.
#
#   bin/qorscr, bin/qorfract                the programs
#   libexec/qorscr/qorhelp                  the help engine, and
#   share/qorscr/QORSCR.HLP                 the help file, where WinHelp
#                                           looks for them beside bin/
#   libexec/xscreensaver/qorscr             a link to bin/qorscr, where the
#                                           daemon looks for its modules
#   libexec/xsecurelock/qorscr              the same for xsecurelock, so that
#                                           XSECURELOCK_SAVER=qorscr finds it
#   share/xscreensaver/config/qorscr.xml    the daemon's entry for the saver
#   share/man/man6/qorscr.6, man1/qorfract.1
#   share/applications/ID.desktop           "Qor Fractals Settings"
#   share/applications/screensavers/qorscr.desktop
#                                           the saver, for the desktops that
#                                           list screen savers from there
#   share/icons/hicolor/SIZE/apps/ID.png    made from resources/fern.ico
#   share/metainfo/ID.metainfo.xml
include(GNUInstallDirs)

# The one name of the saver on the desktop: desktop entry, icon, metainfo.
set(QOR_APP_ID org.qorfractals.qorscr)

# Man pages, with the version and its date filled in.
set(QOR_MAN_DATE ${QOR_RELEASE_DATE})
set(QOR_MAN_DIR ${CMAKE_BINARY_DIR}/man)
foreach(page qorscr.6 qorfract.1)
  configure_file(${CMAKE_SOURCE_DIR}/dist/man/${page}.in ${QOR_MAN_DIR}/${page} @ONLY)
endforeach()

# Icons of the theme's sizes, made from the module's own icon at build time.
find_package(PNG REQUIRED)
add_executable(make_desktop_icons ${CMAKE_SOURCE_DIR}/resources/make_desktop_icons.cpp
                                  ${CMAKE_SOURCE_DIR}/resources/desktop_icon.cpp)
target_include_directories(make_desktop_icons PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(make_desktop_icons PRIVATE PNG::PNG)
set(QOR_ICON_SIZES 16 32 48 256)
set(QOR_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
set(icon_arguments)
foreach(size ${QOR_ICON_SIZES})
  set(icon ${QOR_ICON_DIR}/${size}x${size}/apps/${QOR_APP_ID}.png)
  list(APPEND icon_files ${icon})
  list(APPEND icon_arguments ${icon} ${size})
  file(MAKE_DIRECTORY ${QOR_ICON_DIR}/${size}x${size}/apps)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND make_desktop_icons ${CMAKE_SOURCE_DIR}/resources/fern.ico ${icon_arguments}
  DEPENDS make_desktop_icons ${CMAKE_SOURCE_DIR}/resources/fern.ico
  COMMENT "Making the desktop icons from fern.ico"
  VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${icon_files})

foreach(program qorscr qorfract)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# WinHelp looks for the engine and the help file relative to the running
# program's folder (bin/../libexec/qorscr, bin/../share/qorscr), so these
# two folders are named as it names them.
if(TARGET qorhelp)
  install(TARGETS qorhelp RUNTIME DESTINATION libexec/qorscr)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/resources/QORSCR.HLP DESTINATION share/qorscr)

# The module folders of the daemon and of xsecurelock hold relative links,
# so the package and a DESTDIR install both point at the installed program.
foreach(modules_folder xscreensaver xsecurelock)
  file(RELATIVE_PATH qorscr_from_modules /${CMAKE_INSTALL_LIBEXECDIR}/${modules_folder}
       /${CMAKE_INSTALL_BINDIR}/qorscr)
  install(CODE "
    set(modules \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/${modules_folder}\")
    file(MAKE_DIRECTORY \"\${modules}\")
    message(STATUS \"Installing: \${modules}/qorscr -> ${qorscr_from_modules}\")
    file(CREATE_LINK ${qorscr_from_modules} \"\${modules}/qorscr\" SYMBOLIC)
  ")
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/dist/xscreensaver/qorscr.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
# The daemon's settings program reads its own data folder only, so an
# install under another prefix says the one command that shows the saver's
# settings there (the README has it too).
install(CODE "
  set(entry \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/xscreensaver/config/qorscr.xml\")
  if(NOT entry STREQUAL \"/usr/share/xscreensaver/config/qorscr.xml\")
    message(STATUS \"The screen-saver daemon's dialog reads /usr/share/xscreensaver/config only; \"
                   \"for the saver's settings there: sudo ln -s \${entry} /usr/share/xscreensaver/config/\")
  endif()
")

install(FILES ${QOR_MAN_DIR}/qorscr.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${QOR_MAN_DIR}/qorfract.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${CMAKE_SOURCE_DIR}/dist/desktop/${QOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/desktop/screensavers/qorscr.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers)
install(FILES ${CMAKE_SOURCE_DIR}/dist/metainfo/${QOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${QOR_ICON_SIZES})
  install(FILES ${QOR_ICON_DIR}/${size}x${size}/apps/${QOR_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
