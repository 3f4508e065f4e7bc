# SPDX-License-Identifier: MIT
# Include roots: each library of the tree is compiled against a root of its
# own that holds its own headers, and sees through its links those of the
# libraries it builds on, and no others. An include of anything else is
# "No such file" (tests/layers proves it for one of each kind).
# qor_header_root(<var> HEADERS <glob>... [EXCLUDE <file>...]): an include
# root under the build tree holding the headers that match (paths from the
# top of the source tree) at their usual place, as links to the sources;
# <var> is set to its directory. A header added later joins it when the
# build configures again, which the glob makes it do.
function(qor_header_root var)
  cmake_parse_arguments(ARG "" "" "HEADERS;EXCLUDE" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/header-roots/${var})
  file(REMOVE_RECURSE ${root})
  foreach(pattern ${ARG_HEADERS})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
         ${PROJECT_SOURCE_DIR}/${pattern})
    foreach(header ${headers})
      if(header IN_LIST ARG_EXCLUDE)
        continue()
      endif()
      get_filename_component(dir ${root}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
    endforeach()
  endforeach()
  set(${var} ${root} PARENT_SCOPE)
endfunction()
