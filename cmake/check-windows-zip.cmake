# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows zip holds exactly the files a school needs, and every DLL that
# its programs import is either in the folder or part of Windows itself.
# cmake -DZIP=... -DOBJDUMP=... -P check-windows-zip.cmake
cmake_minimum_required(VERSION 3.25)

set(expected
    Messwirbel/LIESMICH.txt
    Messwirbel/Lizenzen/GPL-3.0.txt
    Messwirbel/Lizenzen/LGPL-3.0.txt
    Messwirbel/Lizenzen/Liberation.txt
    Messwirbel/Lizenzen/Qt.txt
    Messwirbel/Lizenzen/gcc.txt
    Messwirbel/Lizenzen/mingw-w64.txt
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
    Messwirbel/platforms/qwindows.dll
    Messwirbel/styles/qwindowsvistastyle.dll)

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
message(STATUS "zip layout and imports ok: ${ZIP}")
