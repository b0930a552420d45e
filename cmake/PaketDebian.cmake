# Run by CPack on the staged tree before it is packed (CPACK_PRE_BUILD_SCRIPTS): what Debian
# asks of a package beside the installed files.
set(wurzel "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doku "${wurzel}/share/doc/${CPACK_PACKAGE_NAME}")

# gzip -9n: the most compression, and no name or time stamp, so that rebuilds give the same bytes.
function(komprimiere datei)
    execute_process(COMMAND gzip -9nf "${datei}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip ${datei}: ${status}")
    endif()
endfunction()

file(MAKE_DIRECTORY "${doku}")
file(COPY_FILE "${CPACK_KRYPTO_DEBIAN}/copyright" "${doku}/copyright")
# A package built by its own authors is native: its one changelog is changelog.gz.
file(COPY_FILE "${CPACK_KRYPTO_DEBIAN}/changelog" "${doku}/changelog")
komprimiere("${doku}/changelog")
# The copyright names the licence, which Debian keeps in /usr/share/common-licenses.
file(REMOVE_RECURSE "${wurzel}/share/doc/Kryptographie")

file(GLOB_RECURSE seiten "${wurzel}/share/man/*.[1-9]")
foreach(seite ${seiten})
    komprimiere("${seite}")
endforeach()
