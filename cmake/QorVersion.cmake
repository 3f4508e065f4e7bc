# SPDX-License-Identifier: MIT
# The one version of the project, from project(VERSION): qorscr --version,
# qorfract --version, the man pages, the metainfo file and the Debian
# package all show it (tests/install checks debian/changelog agrees).
set(QOR_VERSION ${PROJECT_VERSION})
# The day this version was released, for the man pages; the metainfo
# file's newest release and debian/changelog name the same version.
set(QOR_RELEASE_DATE 2026-12-20)
configure_file(${CMAKE_CURRENT_LIST_DIR}/qor_version.h.in ${CMAKE_BINARY_DIR}/generated/qor_version.h
               @ONLY)

# The install prefix, for the files that qorscr --help names.
include(GNUInstallDirs)
configure_file(${CMAKE_CURRENT_LIST_DIR}/qor_install_paths.h.in
               ${CMAKE_BINARY_DIR}/generated/qor_install_paths.h @ONLY)

# Programs that print the version link this.
add_library(qor_version INTERFACE)
target_include_directories(qor_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
