# The Debian package: what `cmake --install` installs, under /usr, with the dependencies
# that dpkg-shlibdeps finds in the programs plus the Qt parts they load at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kryptographie)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kryptographie")
set(CPACK_PACKAGE_CONTACT "Kryptographie <kryptographie@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lehrprogramm für klassische Chiffren und ein kleines RSA")
set(CPACK_PACKAGE_DESCRIPTION "Kryptographie verschlüsselt Texte mit Cäsar, Schlüsselwort-Alphabet, \
Vigenère, Schleppnetz (Autokey) und einem RSA auf einzelnen Zeichen, und zurück.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plugins or data, so no library dependency names them: the window's platform
# plugin, Qt's German translations, and the font the window asks for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core")
include(CPack)
