# The Debian package (`bash build.sh package`, or `cpack -G DEB` in the build
# folder): the files of `cmake --install` under /usr. Its dependencies are
# found by dpkg-shlibdeps from the programs themselves, so the runtime
# libraries of the Qt it was built with (5 or 6) are declared with the
# versions this build actually needs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarrabox)
set(CPACK_PACKAGE_VENDOR "The Tarrabox developers")
set(CPACK_PACKAGE_CONTACT "The Tarrabox developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "emulator of the Tarrabox 6809 single-board trainer")
# The long description: CPack indents it under the summary line.
set(tarra_package_tools "tarrasm, the project's 6809 cross-assembler")
if(TARGET tarrarun)
    string(APPEND tarra_package_tools ", and tarrarun, which runs the board without a window for scripts and tests")
endif()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A desktop emulator of a trainer computer built around a Motorola 6809:
2 KB monitor ROM, 2 KB RAM, a 6821 PIA, a 28-key keypad, six seven-segment
digits and a cassette line. The window is the board's front panel; a
debugger window shows what the processor does.

Also contains ${tarra_package_tools}.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Directories the package shares with the system (/usr, /usr/bin, ...) stay
# root-owned 0755 as dpkg expects.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
