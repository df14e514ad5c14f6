# cmake -DKAIRO_CTL=<program> -DOUTPUT=<file> -P kairo-ctl-commands.cmake
# Writes help2man's COMMANDS section from the help of each command that
# `kairo-ctl --help` lists, so the manual page gives every command's forms
# and they come from the program alone.
function(ctl_help out)
  execute_process(COMMAND ${KAIRO_CTL} ${ARGN} --help
    OUTPUT_VARIABLE text RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${KAIRO_CTL} ${ARGN} --help failed: ${result}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

ctl_help(overview)
string(REGEX MATCH "\nCommands:\n(  [^\n]*\n)+" listed "${overview}")
string(REGEX MATCHALL "\n  [a-z][a-z0-9-]*" commands "${listed}")
if(NOT commands)
  message(FATAL_ERROR "${KAIRO_CTL} --help lists no commands")
endif()

set(roff "[COMMANDS]\n")
foreach(command IN LISTS commands)
  string(STRIP "${command}" command)
  ctl_help(text ${command})
  # As roff reads it: backslashes, dashes, and a line's leading dot or quote.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(APPEND roff ".SS ${command}\n.nf\n${text}.fi\n")
endforeach()
file(WRITE ${OUTPUT} "${roff}")
