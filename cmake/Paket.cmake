# The Debian package: what `cmake --install` installs, under /usr, with the dependencies
# that dpkg-shlibdeps finds in the programs plus the Qt parts they load at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kryptographie)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kryptographie")
set(CPACK_PACKAGE_CONTACT "Kryptographie-Entwickler <kryptographie@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lehrprogramm für klassische Chiffren und ein kleines RSA")
# dpkg wants lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Kryptographie verschlüsselt Texte mit Cäsar, Schlüsselwort-Alphabet,
Vigenère, Schleppnetz (Autokey) und einem RSA auf einzelnen Zeichen,
und zurück. Dazu das Befehlszeilenprogramm krypto für ganze Dateien.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plugins or data, so no library dependency names them: the window's platform
# plugin, Qt's German translations, and the font the window asks for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core")
# What Debian asks of every package beside the installed files: the copyright in its format,
# the changelog and the man pages compressed; added to the staged tree, so that
# `cmake --install` stays as it is.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog kopf LIMIT_COUNT 1)
if(NOT kopf MATCHES "^kryptographie \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "cmake/debian/changelog has no entry for version ${PROJECT_VERSION}")
endif()
set(CPACK_KRYPTO_DEBIAN ${CMAKE_CURRENT_LIST_DIR}/debian)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PaketDebian.cmake)
include(CPack)
