# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program and `windows_zip`: the folder a school copies, packed as
# Messwirbel-<version>-win64.zip. windeployqt exists only on Windows in Qt 6.4,
# so the DLLs and plugins are a fixed list; scripts/windows-test checks that
# the unpacked folder runs on its own.

set(windows_data ${PROJECT_SOURCE_DIR}/data/windows)

# No console window; the icon and version resource from windres.
set(MESSWIRBEL_ICO ${windows_data}/messwirbel.ico)
configure_file(${windows_data}/messwirbel.rc.in ${CMAKE_BINARY_DIR}/messwirbel.rc @ONLY)
target_sources(messwirbel PRIVATE ${CMAKE_BINARY_DIR}/messwirbel.rc)
set_target_properties(messwirbel PROPERTIES WIN32_EXECUTABLE ON)

# The compiler's run-time DLLs, which Qt's DLLs need as well.
set(runtime_dlls "")
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler does not know ${dll}")
  endif()
  list(APPEND runtime_dlls ${path})
endforeach()

# The faces the window asks for stand in for Arial and Times New Roman where
# Windows lacks them (Wine has neither); metrics as the designed fonts.
set(liberation_dir /usr/share/fonts/truetype/liberation2)
set(fonts ${liberation_dir}/LiberationSans-Regular.ttf ${liberation_dir}/LiberationSans-Bold.ttf
          ${liberation_dir}/LiberationSerif-BoldItalic.ttf)

# Licences: the program's, Qt's and the compiler run-time's, the fonts'.
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)
  set(gpl ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)
else()
  set(gpl /usr/share/common-licenses/GPL-3)
endif()
set(licences
    "${gpl}=GPL-3.0.txt"
    "/usr/share/common-licenses/LGPL-3=LGPL-3.0.txt"
    "/usr/share/doc/libqt6core6/copyright=Qt.txt"
    "/usr/share/doc/mingw-w64-common/copyright=mingw-w64.txt"
    "/usr/share/doc/gcc-mingw-w64-base/copyright=gcc.txt"
    "/usr/share/doc/fonts-liberation2/copyright=Liberation.txt")

set(qt_debian_version "")
if(EXISTS ${QT6_INSTALL_PREFIX}/.messwirbel-complete)
  file(STRINGS ${QT6_INSTALL_PREFIX}/.messwirbel-complete qt_debian_version LIMIT_COUNT 1)
endif()
set(QT_VERSION ${Qt6_VERSION})
set(QT_DEBIAN_VERSION ${qt_debian_version})
configure_file(${windows_data}/LIESMICH.txt.in ${CMAKE_BINARY_DIR}/LIESMICH.txt @ONLY
               NEWLINE_STYLE CRLF)

set(zip_root ${CMAKE_BINARY_DIR}/zip)
set(stage ${zip_root}/Messwirbel)
set(MESSWIRBEL_ZIP ${CMAKE_BINARY_DIR}/Messwirbel-${PROJECT_VERSION}-win64.zip)
set(top_files
    $<TARGET_FILE:messwirbel>
    $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
    ${runtime_dlls} ${CMAKE_BINARY_DIR}/LIESMICH.txt)
# The worksheet program travels in the same folder.
list(APPEND top_files $<TARGET_FILE:messwirbel-arbeitsblatt>)

set(licence_copies "")
foreach(entry ${licences})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  list(APPEND licence_copies COMMAND ${CMAKE_COMMAND} -E copy ${from} ${stage}/Lizenzen/${to})
endforeach()

add_custom_command(
  OUTPUT ${MESSWIRBEL_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_root}
  COMMAND ${CMAKE_COMMAND} -E make_directory
          ${stage}/platforms ${stage}/styles ${stage}/fonts ${stage}/Lizenzen
  COMMAND ${CMAKE_COMMAND} -E copy ${top_files} ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> ${stage}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> ${stage}/styles
  COMMAND ${CMAKE_COMMAND} -E copy ${fonts} ${stage}/fonts
  ${licence_copies}
  COMMAND ${CMAKE_STRIP} --strip-unneeded
          ${stage}/messwirbel.exe ${stage}/messwirbel-arbeitsblatt.exe ${stage}/Qt6Core.dll ${stage}/Qt6Gui.dll ${stage}/Qt6Widgets.dll
          ${stage}/platforms/qwindows.dll ${stage}/styles/qwindowsvistastyle.dll
          ${stage}/libgcc_s_seh-1.dll ${stage}/libstdc++-6.dll ${stage}/libwinpthread-1.dll
  COMMAND ${CMAKE_COMMAND} -E chdir ${zip_root}
          ${CMAKE_COMMAND} -E tar cf ${MESSWIRBEL_ZIP} --format=zip Messwirbel
  DEPENDS messwirbel messwirbel-arbeitsblatt ${CMAKE_BINARY_DIR}/LIESMICH.txt ${fonts}
  COMMENT "Packing ${MESSWIRBEL_ZIP}"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${MESSWIRBEL_ZIP})

if(NOT MESSWIRBEL_TESTS)
  return()
endif()

# What Linux checks with its install layout: the folder holds exactly these
# files, and the program needs no DLL that is neither in it nor in Windows.
add_test(NAME windows.zip_layout
         COMMAND ${CMAKE_COMMAND} -DZIP=${MESSWIRBEL_ZIP} -DOBJDUMP=${CMAKE_OBJDUMP}
                 -P ${CMAKE_CURRENT_LIST_DIR}/check-windows-zip.cmake)
