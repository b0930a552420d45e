# cmake --install into an empty prefix puts the window program, its menu entry, metainfo,
# icon and licence where a desktop looks for them; the installed program answers --version
# without a display, and the installed entry and metainfo validate.
file(REMOVE_RECURSE "${ZIEL}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BAU}" --prefix "${ZIEL}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(kennung de.kryptographie.Kryptographie)
foreach(datei bin/Kryptographie share/applications/${kennung}.desktop
              share/metainfo/${kennung}.metainfo.xml
              share/icons/hicolor/scalable/apps/${kennung}.svg share/doc/Kryptographie/LICENSE
              share/man/man1/Kryptographie.1)
    if(NOT EXISTS "${ZIEL}/${datei}")
        message(FATAL_ERROR "not installed: ${datei}")
    endif()
endforeach()
# The name the entry's Icon= asks for is the installed icon's.
file(STRINGS "${ZIEL}/share/applications/${kennung}.desktop" symbol REGEX "^Icon=")
if(NOT symbol STREQUAL "Icon=${kennung}")
    message(FATAL_ERROR "the entry names another icon: ${symbol}")
endif()
set(ENV{QT_QPA_PLATFORM} "")
set(ENV{DISPLAY} "")
execute_process(COMMAND "${ZIEL}/bin/Kryptographie" --version RESULT_VARIABLE status
                OUTPUT_VARIABLE version)
if(NOT status EQUAL 0 OR NOT version MATCHES "^Kryptographie [0-9]")
    message(FATAL_ERROR "the installed program does not answer --version: ${status} ${version}")
endif()
execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${ZIEL}/share/applications/${kennung}.desktop"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${status}")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net
                        "${ZIEL}/share/metainfo/${kennung}.metainfo.xml" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: ${status}")
endif()
# The window program's man page reads without groff warnings.
find_program(MAN man)
if(NOT MAN)
    message(FATAL_ERROR "man is missing: bash scripts/abhaengigkeiten.sh test")
endif()
execute_process(COMMAND "${MAN}" --warnings -E UTF-8 -l "${ZIEL}/share/man/man1/Kryptographie.1"
                RESULT_VARIABLE status OUTPUT_VARIABLE seite ERROR_VARIABLE warnungen)
if(NOT status EQUAL 0 OR NOT warnungen STREQUAL "" OR NOT seite MATCHES "krypto\\(1\\)")
    message(FATAL_ERROR "man Kryptographie.1: ${status} ${warnungen}")
endif()
