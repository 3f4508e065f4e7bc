# Turns the module's resources into a C++ source of byte arrays, so the
# program carries them inside itself the way a Windows module carries its
# resource section. Run as a script:
#   cmake -DRC=<qorscr.rc> -DDEF=<QORSCR4.def> -DOUT=<file.cpp> -P embed_resources.cmake
# The files that the script names under CURSOR, ICON and BITMAP are read from
# the script's own folder.

get_filename_component(rc_dir "${RC}" DIRECTORY)
get_filename_component(rc_name "${RC}" NAME)

# "0x3a,0x0d,..." for the bytes of one file.
function(hex_bytes file out_var)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  set(${out_var} "${bytes}" PARENT_SCOPE)
endfunction()

set(arrays "")
set(entries "")
set(index 0)
file(STRINGS "${RC}" rc_lines)
foreach(line IN LISTS rc_lines)
  if(line MATCHES "^[ \t]*([A-Za-z0-9_]+)[ \t]+(CURSOR|ICON|BITMAP)[ \t]+\"([^\"]+)\"")
    set(res_name "${CMAKE_MATCH_1}")
    set(res_type "${CMAKE_MATCH_2}")
    set(res_file "${rc_dir}/${CMAKE_MATCH_3}")
    if(NOT EXISTS "${res_file}")
      message(FATAL_ERROR "resource ${res_name} ${res_type}: file ${res_file} is missing")
    endif()
    hex_bytes("${res_file}" bytes)
    file(SIZE "${res_file}" size)
    string(APPEND arrays "const uint8_t kResource${index}[] = {${bytes}};\n")
    string(APPEND entries "    {\"${res_type}\", \"${res_name}\", kResource${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
  endif()
endforeach()

hex_bytes("${RC}" rc_bytes)
file(SIZE "${RC}" rc_size)
hex_bytes("${DEF}" def_bytes)
file(SIZE "${DEF}" def_size)

file(WRITE "${OUT}.tmp"
"// Generated from resources/${rc_name} by resources/embed_resources.cmake. Do not edit.
#include \"platform/kernel/resource_table.h\"

namespace qor::kernel::detail {
namespace {
${arrays}const uint8_t kScript[] = {${rc_bytes}};
const uint8_t kDefinition[] = {${def_bytes}};
}  // namespace

const ModuleResourceEntry kModuleResources[] = {
${entries}};
const size_t kModuleResourceCount = ${index};
const uint8_t* const kModuleScript = kScript;
const size_t kModuleScriptSize = ${rc_size};
const uint8_t* const kModuleDefinition = kDefinition;
const size_t kModuleDefinitionSize = ${def_size};

}  // namespace qor::kernel::detail
")
# Only touch the output when it changed, so a rebuild stays a no-op.
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
