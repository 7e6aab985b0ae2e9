# The resources of the Windows program: the game's icon, made at build time from
# packaging/sarnwick.svg (rsvg-convert draws each size, icotool gathers them), the version
# information from project(VERSION), and the manifest (long paths, the UTF-8 code page, the
# Windows versions it is made for).
enable_language(RC)
find_program(SARNWICK_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SARNWICK_ICOTOOL icotool REQUIRED)

function(add_windows_resources target)
    set(work ${CMAKE_BINARY_DIR}/windows-resources)
    set(svg ${CMAKE_SOURCE_DIR}/packaging/sarnwick.svg)
    # The sizes Windows asks for in Explorer, the taskbar and the title bar, at 100 to 200 %; the
    # largest is kept as PNG, as Windows expects it.
    set(pngs)
    foreach(size 16 20 24 32 40 48 64)
        add_custom_command(OUTPUT ${work}/icon-${size}.png
            COMMAND ${SARNWICK_RSVG_CONVERT} -w ${size} -h ${size} ${svg} -o ${work}/icon-${size}.png
            DEPENDS ${svg} VERBATIM)
        list(APPEND pngs ${work}/icon-${size}.png)
    endforeach()
    add_custom_command(OUTPUT ${work}/icon-256.png
        COMMAND ${SARNWICK_RSVG_CONVERT} -w 256 -h 256 ${svg} -o ${work}/icon-256.png
        DEPENDS ${svg} VERBATIM)
    add_custom_command(OUTPUT ${work}/sarnwick.ico
        COMMAND ${SARNWICK_ICOTOOL} -c -o ${work}/sarnwick.ico ${pngs} -r ${work}/icon-256.png
        DEPENDS ${pngs} ${work}/icon-256.png VERBATIM)

    set(SARNWICK_ICON ${work}/sarnwick.ico)
    set(SARNWICK_MANIFEST ${work}/sarnwick.exe.manifest)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/sarnwick.exe.manifest.in
                   ${SARNWICK_MANIFEST} @ONLY)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/sarnwick.rc.in ${work}/sarnwick.rc @ONLY)
    set_source_files_properties(${work}/sarnwick.rc PROPERTIES
        OBJECT_DEPENDS "${SARNWICK_ICON};${SARNWICK_MANIFEST}")
    target_sources(${target} PRIVATE ${work}/sarnwick.rc)
endfunction()
