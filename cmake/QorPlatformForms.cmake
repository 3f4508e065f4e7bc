# SPDX-License-Identifier: MIT
# qor_keep_platform_forms(VAR): a source NAME_win32.cpp is the Windows form
# of NAME.cpp. The Windows build compiles it in NAME.cpp's place; every other
# build leaves it out. Where Windows needs nothing of NAME.cpp, its Windows
# form is a file that says why and holds nothing; there is no other way of
# leaving a source out of one build. VAR is a list of sources, changed in
# place.
function(qor_keep_platform_forms var)
  set(kept ${${var}})
  foreach(source ${${var}})
    if(source MATCHES "^(.*)_win32\\.cpp$")
      if(WIN32)
        list(REMOVE_ITEM kept "${CMAKE_MATCH_1}.cpp")
      else()
        list(REMOVE_ITEM kept "${source}")
      endif()
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
