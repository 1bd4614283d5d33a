# Writes the manual page from the binary's own --help text, so the page and
# the options cannot drift apart.
#   cmake -DGAME=path/to/traptrail -DOUT=traptrail.6 -DVERSION=0.1 -P manpage.cmake
execute_process(COMMAND "${GAME}" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GAME} --help failed (${rc})")
endif()

# roff: backslashes and leading dots or quotes are special; hyphens in
# options must be real minus signs to be copied and searched.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

set(options "")
foreach(line IN LISTS lines)
  if(line MATCHES "^usage:")
    continue()
  endif()
  if(line MATCHES "^  (\\\\-\\\\-[^ ]+( [A-Z:]+)?) +(.*)$")
    string(APPEND options ".TP\n.B ${CMAKE_MATCH_1}\n${CMAKE_MATCH_3}\n")
  else()
    string(STRIP "${line}" rest)
    string(APPEND options "${rest}\n")
  endif()
endforeach()

file(WRITE "${OUT}" ".TH TRAPTRAIL 6 \"\" \"Trap Trail ${VERSION}\" \"Games\"
.SH NAME
traptrail \\- a side\\-scrolling platformer full of hidden traps
.SH SYNOPSIS
.B traptrail
[\\fIoptions\\fR]
.SH DESCRIPTION
Run, jump, take the coins and reach the door at the end of each level; the
ground gives way, crates wake up and bushes explode. Without options the game
opens its window at the menu.
.SH OPTIONS
${options}.SH FILES
.TP
.I $XDG_CONFIG_HOME/TrapTrail/settings.json
Volumes, key and controller bindings and window settings (\\fI~/.config/TrapTrail/settings.json\\fR
when XDG_CONFIG_HOME is not set).
.TP
.I ~/.local/share/TrapTrail/TrapTrail/
Saved progress: lives, stars, unlocked levels, language and sound switch.
.SH ENVIRONMENT
.TP
.B TRAPTRAIL_GAME_DIR
The game data folder, as \\fB\\-\\-game\\fR.
")
