# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows zip holds exactly the files a school needs, every DLL that its
# programs import is either in the folder or part of Windows itself, and the
# MSI is the German per-machine package of the same files.
# cmake -DZIP=... -DOBJDUMP=... -DMSI=... -DMSIEXTRACT=... -DMSIINFO=...
#       -DVERSION=... -P check-windows-zip.cmake
cmake_minimum_required(VERSION 3.25)

set(expected
    Messwirbel/LIESMICH.txt
    Messwirbel/Lizenzen/FreeType.txt
    Messwirbel/Lizenzen/GPL-3.0.txt
    Messwirbel/Lizenzen/HarfBuzz.txt
    Messwirbel/Lizenzen/LGPL-3.0.txt
    Messwirbel/Lizenzen/Liberation.txt
    Messwirbel/Lizenzen/PCRE2.txt
    Messwirbel/Lizenzen/Qt.txt
    Messwirbel/Lizenzen/double-conversion.txt
    Messwirbel/Lizenzen/gcc.txt
    Messwirbel/Lizenzen/libpng.txt
    Messwirbel/Lizenzen/md4c.txt
    Messwirbel/Lizenzen/mingw-w64.txt
    Messwirbel/Lizenzen/zlib.txt
    Messwirbel/Qt6Core.dll
    Messwirbel/Qt6Gui.dll
    Messwirbel/Qt6Widgets.dll
    Messwirbel/fonts/LiberationSans-Bold.ttf
    Messwirbel/fonts/LiberationSans-Regular.ttf
    Messwirbel/fonts/LiberationSerif-BoldItalic.ttf
    Messwirbel/libgcc_s_seh-1.dll
    Messwirbel/libstdc++-6.dll
    Messwirbel/libwinpthread-1.dll
    Messwirbel/messwirbel.exe
    Messwirbel/messwirbel-arbeitsblatt.exe
    Messwirbel/messwirbel-auswertung.exe
    Messwirbel/Datenschutz.txt
    Messwirbel/platforms/qwindows.dll
    Messwirbel/styles/qwindowsvistastyle.dll
    Messwirbel/translations/qtbase_de.qm)

# Windows' own DLLs, as the mingw import libraries name them (lower case).
set(system_dlls
    advapi32.dll authz.dll comctl32.dll comdlg32.dll d3d11.dll d3d9.dll dwmapi.dll
    dwrite.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll mpr.dll
    netapi32.dll ntdll.dll ole32.dll oleaut32.dll rpcrt4.dll setupapi.dll shell32.dll
    shcore.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll
    wtsapi32.dll)

set(dir ${CMAKE_CURRENT_BINARY_DIR}/zip-check)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP} WORKING_DIRECTORY ${dir}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${ZIP}")
endif()

file(GLOB_RECURSE found RELATIVE ${dir} ${dir}/*)
list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  set(extra ${found})
  list(REMOVE_ITEM extra ${expected})
  set(missing ${expected})
  list(REMOVE_ITEM missing ${found})
  message(FATAL_ERROR "zip layout differs\n  missing: ${missing}\n  unexpected: ${extra}")
endif()

set(shipped "")
foreach(file ${found})
  if(file MATCHES "\\.dll$")
    get_filename_component(name ${file} NAME)
    string(TOLOWER ${name} name)
    list(APPEND shipped ${name})
  endif()
endforeach()

set(unresolved "")
foreach(file ${found})
  if(NOT file MATCHES "\\.(exe|dll)$")
    continue()
  endif()
  execute_process(COMMAND ${OBJDUMP} -p ${dir}/${file} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${file}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  foreach(entry ${imports})
    string(REGEX REPLACE "DLL Name: " "" dll "${entry}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" dll)
    if(dll MATCHES "^api-ms-win-" OR dll IN_LIST shipped OR dll IN_LIST system_dlls)
      continue()
    endif()
    list(APPEND unresolved "${file}: ${dll}")
  endforeach()
endforeach()
if(unresolved)
  list(JOIN unresolved "\n  " text)
  message(FATAL_ERROR "imports found neither in the folder nor in Windows:\n  ${text}")
endif()

# Each program is a window program (no console window from the Start menu)
# and carries its manifest: supported Windows versions and DPI.
foreach(program messwirbel messwirbel-arbeitsblatt messwirbel-auswertung)
  execute_process(COMMAND ${OBJDUMP} -p ${dir}/Messwirbel/${program}.exe OUTPUT_VARIABLE dump)
  if(NOT dump MATCHES "Subsystem[ \t]+00000002")
    message(FATAL_ERROR "${program}.exe is not a window program")
  endif()
  file(READ ${dir}/Messwirbel/${program}.exe exe HEX)
  foreach(text "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>" "PerMonitorV2")
    string(HEX "${text}" hex)
    string(FIND "${exe}" "${hex}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${program}.exe has no manifest with ${text}")
    endif()
  endforeach()
endforeach()

# The MSI: German, 64 bit, the product and version, and the zip's files
# byte for byte.
execute_process(COMMAND ${MSIINFO} suminfo ${MSI} OUTPUT_VARIABLE info RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT info MATCHES "Subject: Messwirbel ${VERSION}\n"
   OR NOT info MATCHES "Template: x64;1031\n")
  message(FATAL_ERROR "msiinfo suminfo ${MSI}:\n${info}")
endif()
execute_process(COMMAND ${MSIINFO} export ${MSI} Property OUTPUT_VARIABLE properties)
string(REPLACE "\r" "" properties "${properties}")
foreach(row "ProductName\tMesswirbel" "ProductVersion\t${VERSION}" "Manufacturer\tMesswirbel-Team"
            "ProductLanguage\t1031" "ALLUSERS\t1" "ARPPRODUCTICON\tmesswirbel.ico")
  string(FIND "${properties}" "\n${row}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the MSI lacks the property ${row}:\n${properties}")
  endif()
endforeach()
set(msi_dir ${CMAKE_CURRENT_BINARY_DIR}/msi-check)
file(REMOVE_RECURSE ${msi_dir})
file(MAKE_DIRECTORY ${msi_dir})
execute_process(COMMAND ${MSIEXTRACT} -C ${msi_dir} ${MSI} OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msiextract cannot unpack ${MSI}")
endif()
file(GLOB_RECURSE in_msi RELATIVE ${msi_dir} ${msi_dir}/*)
list(SORT in_msi)
if(NOT in_msi STREQUAL found)
  message(FATAL_ERROR "the MSI's files differ from the zip's:\n  msi: ${in_msi}\n  zip: ${found}")
endif()
foreach(file ${found})
  file(SHA256 ${dir}/${file} zip_sum)
  file(SHA256 ${msi_dir}/${file} msi_sum)
  if(NOT zip_sum STREQUAL msi_sum)
    message(FATAL_ERROR "${file} differs between the zip and the MSI")
  endif()
endforeach()
message(STATUS "zip layout and imports ok: ${ZIP}; the MSI holds the same files: ${MSI}")
