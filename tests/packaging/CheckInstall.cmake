# Run as a script: cmake -DBUILD_DIR=... -DSTAGE_DIR=... -P CheckInstall.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${STAGE_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE_DIR}/usr
    RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(id org.vantorel.Vantorel)
set(expected
    usr/bin/vantorel
    usr/share/applications/${id}.desktop
    usr/share/metainfo/${id}.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/${id}.svg
    usr/share/man/man1/vantorel.1.gz
    usr/share/doc/vantorel/copyright
    usr/share/doc/vantorel/changelog.Debian.gz)
foreach(size 16 24 32 48 64 128 256 512)
    list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS ${STAGE_DIR}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

# The desktop entry must start what was installed and name the icon that was installed.
file(STRINGS ${STAGE_DIR}/usr/share/applications/${id}.desktop entry)
if(NOT "Exec=vantorel" IN_LIST entry OR NOT "Icon=${id}" IN_LIST entry)
    message(FATAL_ERROR "the desktop entry does not start vantorel with its icon: ${entry}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${STAGE_DIR}/usr/share/applications/${id}.desktop
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "desktop-file-validate rejected the desktop entry")
    endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${STAGE_DIR}/usr/share/metainfo/${id}.metainfo.xml
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "appstreamcli rejected the metainfo file")
    endif()
endif()
message(STATUS "installed and valid: ${expected}")
