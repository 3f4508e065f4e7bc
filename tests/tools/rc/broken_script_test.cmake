# SPDX-License-Identifier: MIT
# Runs qorrc on copies of resources/qorscr.rc with one line broken, as the
# build would run it, and checks that it fails and names the file and the
# broken line; among the broken lines, names of files it must not read. A whole copy first, which must compile.
#   cmake -DQORRC=<qorrc> -DRESOURCES=<resources/> -DWORK=<dir> -P broken_script_test.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${RESOURCES}/empty.cur" "${RESOURCES}/fern.ico" "${RESOURCES}/fern.bmp"
     DESTINATION "${WORK}")
file(STRINGS "${RESOURCES}/qorscr.rc" script_lines)
# What a script must not name: a link out of its folder, a FIFO (reading
# it would wait for ever) and a file beyond the size bound.
file(CREATE_LINK "${RESOURCES}/empty.cur" "${WORK}/out.cur" SYMBOLIC)
execute_process(COMMAND mkfifo "${WORK}/fifo.cur" RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
file(TOUCH "${WORK}/huge.cur")
execute_process(COMMAND truncate -s 1048577 "${WORK}/huge.cur")
set(definition "${RESOURCES}/QORSCR4.def")

# Writes the script with the first line that contains `find` replaced by
# `replacement`; sets the number of that line.
function(write_broken_copy path find replacement line_var)
  set(text "")
  set(number 0)
  set(broken 0)
  foreach(line IN LISTS script_lines)
    math(EXPR number "${number} + 1")
    if(broken EQUAL 0)
      string(FIND "${line}" "${find}" at)
      if(NOT at EQUAL -1)
        string(REPLACE "${find}" "${replacement}" line "${line}")
        set(broken ${number})
      endif()
    endif()
    string(APPEND text "${line}\n")
  endforeach()
  if(broken EQUAL 0 AND NOT find STREQUAL "")
    message(FATAL_ERROR "qorscr.rc has no line with: ${find}")
  endif()
  file(WRITE "${path}" "${text}")
  set(${line_var} ${broken} PARENT_SCOPE)
endfunction()

write_broken_copy("${WORK}/qorscr.rc" "" "" unused)
execute_process(COMMAND "${QORRC}" "${WORK}/qorscr.rc" "${definition}" "${WORK}/whole.cpp"
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "the whole copy of qorscr.rc does not compile (${result}): ${errors}")
endif()

# find | replacement | what qorrc says about that line
set(cases
  "STYLE 0x80C800C0|STYLE WS_NOSUCH|unknown name WS_NOSUCH"
  "CONTROL \"OK\", 1,|CONTROL \"OK\" 1,|',' expected"
  "CAPTION \"Qor Setup\"|CAPTION \"Qor Setup|the string has no closing quote"
  "\"empty.cur\"|\"nosuch.cur\"|cannot read nosuch.cur: No such file or directory"
  "\"empty.cur\"|\"/dev/zero\"|cannot read /dev/zero: it lies outside the script's folder"
  "\"empty.cur\"|\"../empty.cur\"|cannot read ../empty.cur: it lies outside the script's folder"
  "\"empty.cur\"|\"out.cur\"|cannot read out.cur: it lies outside the script's folder"
  "\"empty.cur\"|\"fifo.cur\"|cannot read fifo.cur: it is not a regular file"
  "\"empty.cur\"|\"huge.cur\"|cannot read huge.cur: it is larger than 1 MiB"
  "CONTROL \"&Help\"|PUSHBUTTON \"&Help\"|a number expected"
  "ABOUT DIALOG|ABOUT DIALGO|unknown resource type DIALGO")
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 find)
  list(GET parts 1 replacement)
  list(GET parts 2 message)
  write_broken_copy("${WORK}/qorscr.rc" "${find}" "${replacement}" line)
  execute_process(COMMAND "${QORRC}" "${WORK}/qorscr.rc" "${definition}" "${WORK}/broken.cpp"
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  set(want "${WORK}/qorscr.rc:${line}: ${message}\n")
  if(result EQUAL 0 OR NOT errors STREQUAL want OR EXISTS "${WORK}/broken.cpp")
    string(APPEND failures "\n${find} -> ${replacement}: exit ${result}, said\n  ${errors}wanted\n  ${want}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
