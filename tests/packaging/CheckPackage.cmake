# Run as a script: cmake -DBUILD_DIR=... -DSTAGE_DIR=... -DSOURCE_DIR=... -P CheckPackage.cmake
# Builds the .deb of the build folder and checks what Debian asks of a package; runs lintian
# when it is installed, and fails on any error or warning it reports.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${STAGE_DIR})
execute_process(
    COMMAND ${CMAKE_CPACK_COMMAND} --config ${BUILD_DIR}/CPackConfig.cmake -B ${STAGE_DIR}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${output}")
endif()
file(GLOB debs ${STAGE_DIR}/vantorel_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package, found: ${debs}")
endif()

function(field name out)
    execute_process(COMMAND dpkg-deb --field ${debs} ${name} OUTPUT_VARIABLE value
                    COMMAND_ERROR_IS_FATAL ANY)
    string(STRIP "${value}" value)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

field(Version version)
field(Maintainer maintainer)
field(Depends depends)
field(Recommends recommends)
field(Description description)
if(NOT maintainer STREQUAL "Vantorel developers <developers@vantorel.org>")
    message(FATAL_ERROR "maintainer: ${maintainer}")
endif()
# The xcb plugin comes with libqt6gui6; qt6-qpa-plugins holds only VNC and TUIO.
if(depends MATCHES "qt6-qpa-plugins" OR NOT depends MATCHES "libqt6gui6")
    message(FATAL_ERROR "depends: ${depends}")
endif()
if(NOT recommends MATCHES "(^|, )qt6-wayland(,|$)")
    message(FATAL_ERROR "recommends: ${recommends}")
endif()
# Shown as written: no line over 80 characters, no list separator from a CMake join.
string(REPLACE "\n" ";" lines "${description}")
foreach(line IN LISTS lines)
    string(LENGTH "${line}" length)
    if(length GREATER 80)
        message(FATAL_ERROR "description line of ${length} characters: ${line}")
    endif()
endforeach()
if(description MATCHES " ;|;per-year")
    message(FATAL_ERROR "description holds a joined list: ${description}")
endif()

set(root ${STAGE_DIR}/root)
execute_process(COMMAND dpkg-deb --extract ${debs} ${root} COMMAND_ERROR_IS_FATAL ANY)
set(doc ${root}/usr/share/doc/vantorel)
foreach(path usr/bin/vantorel usr/share/man/man1/vantorel.1.gz
             usr/share/doc/vantorel/copyright usr/share/doc/vantorel/changelog.Debian.gz)
    if(NOT EXISTS ${root}/${path})
        message(FATAL_ERROR "not in the package: ${path}")
    endif()
endforeach()

# Stripped: no symbol table, no debugging sections, no compiler notes.
execute_process(COMMAND objdump --section-headers ${root}/usr/bin/vantorel
                OUTPUT_VARIABLE sections COMMAND_ERROR_IS_FATAL ANY)
if(sections MATCHES "\\.symtab|\\.debug_|\\.comment")
    message(FATAL_ERROR "the binary is not stripped")
endif()

# The changelog's latest entry is this package's version.
execute_process(COMMAND gzip -dc ${doc}/changelog.Debian.gz OUTPUT_VARIABLE changelog
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT changelog MATCHES "^vantorel \\(${version}\\) ")
    message(FATAL_ERROR "the changelog does not start with version ${version}")
endif()

# The licence of the copyright file is the one the metainfo declares.
file(READ ${SOURCE_DIR}/packaging/org.vantorel.Vantorel.metainfo.xml metainfo)
string(REGEX MATCH "<project_license>([^<]+)</project_license>" _ "${metainfo}")
set(license "${CMAKE_MATCH_1}")
file(READ ${doc}/copyright copyright)
if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
   OR NOT copyright MATCHES "\nLicense: ${license}\n")
    message(FATAL_ERROR "the copyright file does not state the licence ${license}")
endif()

# The manual page names both options.
execute_process(COMMAND gzip -dc ${root}/usr/share/man/man1/vantorel.1.gz
                OUTPUT_VARIABLE manual COMMAND_ERROR_IS_FATAL ANY)
if(NOT manual MATCHES "\\\\-\\\\-help" OR NOT manual MATCHES "\\\\-\\\\-version")
    message(FATAL_ERROR "the manual page does not list --help and --version")
endif()

find_program(LINTIAN lintian)
if(LINTIAN)
    execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${debs}
                    RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lintian rejected the package:\n${report}")
    endif()
    message(STATUS "lintian:\n${report}")
else()
    message(STATUS "lintian is not installed; its check was skipped")
endif()
message(STATUS "package checked: ${debs}")
