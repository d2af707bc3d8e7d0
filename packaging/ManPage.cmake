# Writes the manual page from its template, with the OPTIONS section taken from the
# game's own --help, so the page lists every switch the game takes.
#   cmake -DPROGRAM=... -DTEMPLATE=... -DOUTPUT=... -DPROJECT_VERSION=... -DVELLMOOR_RELEASE_DATE=...
#         -P ManPage.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${failed}")
endif()

# A switch line is "  --name [VALUE]", two or more spaces, then its help.
set(OPTIONS "")
string(REPLACE "\n" ";" lines "${help}")
foreach(line IN LISTS lines)
  if(line MATCHES "^  (--[a-z-]+)( [^ ]+)?  +(.*)$")
    string(REPLACE "-" "\\-" name "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" value)
    set(text "${CMAKE_MATCH_3}")
    if(value)
      set(value " \\fI${value}\\fR")
    endif()
    string(APPEND OPTIONS ".TP\n\\fB${name}\\fR${value}\n${text}\n")
  endif()
endforeach()
if(OPTIONS STREQUAL "")
  message(FATAL_ERROR "no switches found in the output of ${PROGRAM} --help")
endif()
string(STRIP "${OPTIONS}" OPTIONS)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
