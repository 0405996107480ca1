# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program, `windows_zip`: the folder a school copies, packed as
# Messwirbel-<version>-win64.zip, and `windows_msi`: the same files as an
# MSI package for a school's network. windeployqt exists only on Windows in
# Qt 6.4, so the DLLs and plugins are a fixed list; scripts/windows-test
# checks that the unpacked folder and the installed package run on their own.

set(windows_data ${PROJECT_SOURCE_DIR}/data/windows)

# No console window; the icon, manifest and version resource from windres.
set(MESSWIRBEL_ICO ${windows_data}/messwirbel.ico)
set(MESSWIRBEL_MANIFEST ${CMAKE_BINARY_DIR}/messwirbel.manifest)
configure_file(${windows_data}/messwirbel.manifest.in ${MESSWIRBEL_MANIFEST} @ONLY)
configure_file(${windows_data}/messwirbel.rc.in ${CMAKE_BINARY_DIR}/messwirbel.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/messwirbel.rc PROPERTIES
                            OBJECT_DEPENDS "${MESSWIRBEL_MANIFEST};${MESSWIRBEL_ICO}")
target_sources(messwirbel PRIVATE ${CMAKE_BINARY_DIR}/messwirbel.rc)
set_target_properties(messwirbel PROPERTIES WIN32_EXECUTABLE ON)

# The teacher's programs, window programs as well: their help and their
# messages go through the console helper (the console they were started
# from, or a box). One icon, manifest and version resource each.
function(messwirbel_teacher_program target id title description)
  set(PROGRAM_NAME ${target})
  set(PROGRAM_ID ${id})
  set(PROGRAM_TITLE ${title})
  set(PROGRAM_DESCRIPTION ${description})
  set(PROGRAM_MANIFEST ${CMAKE_BINARY_DIR}/${target}.manifest)
  configure_file(${windows_data}/teacher-program.manifest.in ${PROGRAM_MANIFEST} @ONLY)
  configure_file(${windows_data}/teacher-program.rc.in ${CMAKE_BINARY_DIR}/${target}.rc @ONLY)
  set_source_files_properties(${CMAKE_BINARY_DIR}/${target}.rc PROPERTIES
                              OBJECT_DEPENDS "${PROGRAM_MANIFEST};${MESSWIRBEL_ICO}")
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/${target}.rc)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
messwirbel_teacher_program(messwirbel-arbeitsblatt Arbeitsblatt "Messwirbel-Arbeitsblätter"
                           "Messwirbel-Arbeitsblätter – Aufgaben mit Lösungen als PDF")
messwirbel_teacher_program(messwirbel-auswertung Auswertung "Messwirbel-Auswertung"
                           "Messwirbel-Auswertung – Übungsprotokolle der Klasse als Bericht")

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

# Licences: the program's, Qt's and the compiler run-time's, the fonts', and
# those of the libraries built into Qt's DLLs, each on its own (Debian's
# copyright files of the same upstream libraries).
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
    "/usr/share/doc/fonts-liberation2/copyright=Liberation.txt"
    "/usr/share/doc/libfreetype6/copyright=FreeType.txt"
    "/usr/share/doc/libharfbuzz0b/copyright=HarfBuzz.txt"
    "/usr/share/doc/libpng16-16/copyright=libpng.txt"
    "/usr/share/doc/zlib1g/copyright=zlib.txt"
    "/usr/share/doc/libpcre2-16-0/copyright=PCRE2.txt"
    "/usr/share/doc/libdouble-conversion3/copyright=double-conversion.txt"
    "/usr/share/doc/libmd4c0/copyright=md4c.txt")

# Qt's own German texts (its dialogs and the context menu of the lines).
set(qt_german /usr/share/qt6/translations/qtbase_de.qm)

# The cache's stamp is its configure line; its first word names the Debian
# source, "qt-6.4.2+dfsg-10".
set(qt_configure_line "")
if(EXISTS ${QT6_INSTALL_PREFIX}/.messwirbel-complete)
  file(STRINGS ${QT6_INSTALL_PREFIX}/.messwirbel-complete qt_configure_line LIMIT_COUNT 1)
  # A cache built afresh configures this build again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                         ${QT6_INSTALL_PREFIX}/.messwirbel-complete)
endif()
string(REGEX REPLACE "^qt-([^ ]*).*" "\\1" qt_debian_version "${qt_configure_line}")
file(WRITE ${CMAKE_BINARY_DIR}/qt-configure-line.txt "${qt_configure_line}\n")
set(QT_VERSION ${Qt6_VERSION})
set(QT_DEBIAN_VERSION ${qt_debian_version})
configure_file(${windows_data}/LIESMICH.txt.in ${CMAKE_BINARY_DIR}/LIESMICH.txt @ONLY
               NEWLINE_STYLE CRLF)

# The files a school gets, one list for the zip and the MSI, as
# "source|path in the Messwirbel folder". A further program is one more
# name in `windows_programs`.
set(windows_programs messwirbel messwirbel-arbeitsblatt)
# The teacher's report over the practice logs, and the data-protection page.
list(APPEND windows_programs messwirbel-auswertung)
set(windows_files "")
foreach(target ${windows_programs} Qt6::Core Qt6::Gui Qt6::Widgets)
  list(APPEND windows_files "$<TARGET_FILE:${target}>|$<TARGET_FILE_NAME:${target}>")
endforeach()
list(APPEND windows_files
     "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>|platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>"
     "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>|styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>"
     "${CMAKE_BINARY_DIR}/LIESMICH.txt|LIESMICH.txt"
     "${PROJECT_SOURCE_DIR}/docs/datenschutz.md|Datenschutz.txt"
     "${qt_german}|translations/qtbase_de.qm")
foreach(path ${runtime_dlls} ${fonts})
  get_filename_component(name ${path} NAME)
  if(path IN_LIST fonts)
    set(name fonts/${name})
  endif()
  list(APPEND windows_files "${path}|${name}")
endforeach()
foreach(entry ${licences})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  list(APPEND windows_files "${from}|Lizenzen/${to}")
endforeach()
set(windows_file_list ${CMAKE_BINARY_DIR}/windows-files.txt)
file(GENERATE OUTPUT ${windows_file_list} CONTENT "$<JOIN:${windows_files},\n>\n")

# The zip: the folder Messwirbel, staged from the list; programs and DLLs
# stripped. The MSI installs the same staged files.
set(zip_root ${CMAKE_BINARY_DIR}/zip)
set(MESSWIRBEL_ZIP ${CMAKE_BINARY_DIR}/Messwirbel-${PROJECT_VERSION}-win64.zip)
add_custom_command(
  OUTPUT ${MESSWIRBEL_ZIP}
  COMMAND ${CMAKE_COMMAND} -DFILES=${windows_file_list} -DROOT=${zip_root} -DZIP=${MESSWIRBEL_ZIP}
          -DSTRIP=${CMAKE_STRIP} -P ${CMAKE_CURRENT_LIST_DIR}/windows-stage.cmake
  DEPENDS ${windows_programs} ${windows_file_list} ${CMAKE_BINARY_DIR}/LIESMICH.txt ${fonts}
          ${qt_german} ${CMAKE_CURRENT_LIST_DIR}/windows-stage.cmake
  COMMENT "Packing ${MESSWIRBEL_ZIP}"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${MESSWIRBEL_ZIP})

# The MSI for the school's network: per machine under Program Files, a
# Start-menu entry that keeps the settings in the pupil's profile.
find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
find_program(MSIINFO msiinfo REQUIRED)
set(MESSWIRBEL_MSI ${CMAKE_BINARY_DIR}/Messwirbel-${PROJECT_VERSION}-win64.msi)
add_custom_command(
  OUTPUT ${MESSWIRBEL_MSI}
  COMMAND ${CMAKE_COMMAND} -DFILES=${windows_file_list} -DSTAGE=${zip_root}/Messwirbel
          -DMSI=${MESSWIRBEL_MSI} -DVERSION=${PROJECT_VERSION} -DICON=${MESSWIRBEL_ICO}
          -DWIXL=${WIXL} -DMSIBUILD=${MSIBUILD} -DMSIINFO=${MSIINFO}
          -P ${CMAKE_CURRENT_LIST_DIR}/windows-msi.cmake
  DEPENDS ${MESSWIRBEL_ZIP} ${CMAKE_CURRENT_LIST_DIR}/windows-msi.cmake ${MESSWIRBEL_ICO}
  COMMENT "Building ${MESSWIRBEL_MSI}"
  VERBATIM)
add_custom_target(windows_msi ALL DEPENDS ${MESSWIRBEL_MSI})

if(NOT MESSWIRBEL_TESTS)
  return()
endif()

# What Linux checks with its install layout: the folder holds exactly these
# files, the program needs no DLL that is neither in it nor in Windows, and
# the MSI installs the same files.
find_program(MSIEXTRACT msiextract REQUIRED)
add_test(NAME windows.zip_layout
         COMMAND ${CMAKE_COMMAND} -DZIP=${MESSWIRBEL_ZIP} -DOBJDUMP=${CMAKE_OBJDUMP}
                 -DMSI=${MESSWIRBEL_MSI} -DMSIEXTRACT=${MSIEXTRACT} -DMSIINFO=${MSIINFO}
                 -DVERSION=${PROJECT_VERSION}
                 -P ${CMAKE_CURRENT_LIST_DIR}/check-windows-zip.cmake)
