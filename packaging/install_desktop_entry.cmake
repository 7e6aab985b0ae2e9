# Installs the desktop entry SARNWICK_DESKTOP_TEMPLATE under the install's prefix, named
# SARNWICK_DESKTOP_NAME. Only /usr/games is on every user's PATH: under any other prefix
# (~/.local, /opt/...) the entry names the installed program by its path, so that the menu
# starts it.
set(program "${CMAKE_INSTALL_PREFIX}/games/sarnwick")
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(exec "sarnwick")
else()
    # The Exec key's quoting, then the string value's escapes, as the Desktop Entry
    # Specification gives them: a quoted argument escapes " ` $ and \ with a backslash; a
    # literal % is %%; the value then doubles every backslash and writes line breaks and tabs as
    # \n, \r and \t.
    set(argument "${program}")
    string(REPLACE "\\" "\\\\" argument "${argument}")
    string(REPLACE "\"" "\\\"" argument "${argument}")
    string(REPLACE "`" "\\`" argument "${argument}")
    string(REPLACE "$" "\\$" argument "${argument}")
    string(REPLACE "%" "%%" argument "${argument}")
    set(exec "\"${argument}\"")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\n" "\\n" exec "${exec}")
    string(REPLACE "\r" "\\r" exec "${exec}")
    string(REPLACE "\t" "\\t" exec "${exec}")
endif()
file(READ "${SARNWICK_DESKTOP_TEMPLATE}" entry)
string(FIND "${entry}" "\nExec=" start)
math(EXPR start "${start} + 1")
string(SUBSTRING "${entry}" 0 ${start} before)
string(SUBSTRING "${entry}" ${start} -1 rest)
string(FIND "${rest}" "\n" end)
string(SUBSTRING "${rest}" ${end} -1 after)
# One work folder per destination, so that installs into two prefixes at once do not mix.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(written "${SARNWICK_DESKTOP_WORK}/${destination}/${SARNWICK_DESKTOP_NAME}")
file(WRITE "${written}" "${before}Exec=${exec}${after}")
file(INSTALL "${written}"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
