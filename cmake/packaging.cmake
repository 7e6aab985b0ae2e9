# Installing: Debian's places for a game under any prefix. The program finds its sounds from its
# own path (<prefix>/games/sarnwick -> <prefix>/share/games/sarnwick). debian/ packages the same
# install (the game in sarnwick, the sounds in sarnwick-data), but for the documents.
# The manual page is dated by SOURCE_DATE_EPOCH where the build is given one (a distribution's
# build, from its own changelog), by the release otherwise.
if("$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    string(TIMESTAMP SARNWICK_DATE "%Y-%m-%d" UTC)
else()
    set(SARNWICK_DATE ${SARNWICK_RELEASE_DATE})
endif()
set(SARNWICK_VERSION ${PROJECT_VERSION})
configure_file(packaging/sarnwick.6 packaging/sarnwick.6.in @ONLY)
configure_file(packaging/sarnwick.metainfo.xml.in packaging/${SARNWICK_APP_ID}.metainfo.xml @ONLY)
# The manual page and the changelog go compressed, as Debian keeps them (-n: no name or time, so
# the same sources give the same bytes).
foreach(pair "packaging/sarnwick.6.in:sarnwick.6" "CHANGELOG:changelog")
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
# The desktop entry is written when the prefix is known, at install time (--prefix). Software
# centres find the game by its AppStream metadata, which names the entry by the same id.
install(CODE "set(SARNWICK_DESKTOP_TEMPLATE [[${CMAKE_CURRENT_SOURCE_DIR}/packaging/sarnwick.desktop]])
set(SARNWICK_DESKTOP_NAME [[${SARNWICK_APP_ID}.desktop]])
set(SARNWICK_DESKTOP_WORK [[${CMAKE_CURRENT_BINARY_DIR}/packaging/desktop]])
include([[${CMAKE_CURRENT_SOURCE_DIR}/packaging/install_desktop_entry.cmake]])")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/${SARNWICK_APP_ID}.metainfo.xml
        DESTINATION share/metainfo)
install(FILES packaging/sarnwick.svg DESTINATION share/icons/hicolor/scalable/apps)
# The game's licence, with the notice of the sound font its music was played with.
install(FILES LICENSE packaging/licenses/MuseScore_General.txt
        ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION share/doc/sarnwick)
