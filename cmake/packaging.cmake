# Installing: Debian's places for a game under any prefix. The program finds its sounds from its
# own path (<prefix>/games/sarnwick -> <prefix>/share/games/sarnwick). debian/ packages the same
# install: the game in sarnwick, the sounds in sarnwick-data.
file(STRINGS debian/changelog CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT CHANGELOG_TOP MATCHES "^sarnwick \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "debian/changelog begins with \"${CHANGELOG_TOP}\": its first entry must be "
                        "version ${PROJECT_VERSION}, the project's")
endif()
# The manual page is dated as the release is: the first entry's trailer, in ISO form.
file(STRINGS debian/changelog CHANGELOG_TRAILER REGEX "^ -- " LIMIT_COUNT 1)
if(NOT CHANGELOG_TRAILER MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog's first entry has no dated trailer line: "
                        "\"${CHANGELOG_TRAILER}\"")
endif()
set(release_year ${CMAKE_MATCH_3})
set(release_day ${CMAKE_MATCH_1})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} release_month)
math(EXPR release_month "${release_month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" release_month ${release_month})
string(REGEX REPLACE "^([0-9])$" "0\\1" release_day ${release_day})
set(SARNWICK_DATE ${release_year}-${release_month}-${release_day})
set(SARNWICK_VERSION ${PROJECT_VERSION})
configure_file(packaging/sarnwick.6 packaging/sarnwick.6.in @ONLY)
# The manual page and the changelog go compressed, as Debian keeps them (-n: no name or time, so
# the same sources give the same bytes).
foreach(pair "packaging/sarnwick.6.in:sarnwick.6" "debian/changelog:changelog")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 name)
    if(source MATCHES "\\.in$")
        set(source ${CMAKE_CURRENT_BINARY_DIR}/${source})
    else()
        set(source ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endif()
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name}
        COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name}
        DEPENDS ${source} VERBATIM)
    list(APPEND COMPRESSED_DOCS ${compressed})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${COMPRESSED_DOCS})
# `cmake --install` after building only the game (make build) finds them too.
add_dependencies(sarnwick compressed_docs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS sarnwick RUNTIME DESTINATION games)
install(DIRECTORY lib/ DESTINATION share/games/sarnwick
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/sarnwick.6.gz DESTINATION share/man/man6)
# The desktop entry is written when the prefix is known, at install time (--prefix).
install(CODE "set(SARNWICK_DESKTOP_TEMPLATE [[${CMAKE_CURRENT_SOURCE_DIR}/packaging/sarnwick.desktop]])
set(SARNWICK_DESKTOP_WORK [[${CMAKE_CURRENT_BINARY_DIR}/packaging/desktop]])
include([[${CMAKE_CURRENT_SOURCE_DIR}/packaging/install_desktop_entry.cmake]])")
install(FILES packaging/sarnwick.svg DESTINATION share/icons/hicolor/scalable/apps)
# The licence's text is in copyright; the sound font's notice goes with it.
install(FILES README.md debian/copyright packaging/licenses/MuseScore_General.txt
        ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION share/doc/sarnwick)
