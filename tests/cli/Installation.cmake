# cmake --install into an empty prefix puts krypto and its man page where man finds them,
# and the page reads without groff warnings; the installed krypto breaks with the installed
# language model.
file(REMOVE_RECURSE "${ZIEL}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BAU}" --prefix "${ZIEL}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(datei bin/krypto share/man/man1/krypto.1 share/kryptographie/sprachmodell.bin)
    if(NOT EXISTS "${ZIEL}/${datei}")
        message(FATAL_ERROR "not installed: ${datei}")
    endif()
endforeach()
execute_process(COMMAND "${ZIEL}/bin/krypto" --version RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed krypto does not run: ${status}")
endif()
file(WRITE "${ZIEL}/geheim.txt" "Khoor Zhow, glhv lvw hlq Vdwc.\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=KRYPTO_SPRACHMODELL
                        "${ZIEL}/bin/krypto" knacke caesar "${ZIEL}/geheim.txt"
                RESULT_VARIABLE status OUTPUT_VARIABLE bericht ERROR_VARIABLE fehler)
if(NOT status EQUAL 0 OR NOT bericht MATCHES "HELLO WELT")
    message(FATAL_ERROR "the installed krypto does not break: ${status} ${fehler}${bericht}")
endif()
find_program(MAN man)
if(NOT MAN)
    message(FATAL_ERROR "man is missing: bash scripts/abhaengigkeiten.sh test")
endif()
execute_process(COMMAND "${MAN}" --warnings -E UTF-8 -l "${ZIEL}/share/man/man1/krypto.1"
                RESULT_VARIABLE status OUTPUT_VARIABLE seite ERROR_VARIABLE warnungen)
if(NOT status EQUAL 0 OR NOT warnungen STREQUAL "")
    message(FATAL_ERROR "man: ${status} ${warnungen}")
endif()
foreach(befehl caesar schluesselwort vigenere schleppnetz rsa rsa-schluessel aufgaben pruefe)
    if(NOT seite MATCHES "krypto ${befehl} ")
        message(FATAL_ERROR "the man page has no line for ${befehl}")
    endif()
endforeach()
