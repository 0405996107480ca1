# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# Tests of the Windows cross build: GoogleTest built from Debian's source with
# the same toolchain, and every test program run under Wine through a wrapper
# that finds Qt's and the compiler's DLLs.

set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
foreach(lib gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()
# find_package(GTest) then finds these targets through an empty config file.
file(WRITE ${CMAKE_BINARY_DIR}/gtest-config/GTestConfig.cmake
     "# GoogleTest is built from source in this tree.\n")
set(GTest_DIR ${CMAKE_BINARY_DIR}/gtest-config CACHE PATH "" FORCE)

# Wine passes no QT_* variable of the Unix side on; WINEQT_X arrives as QT_X.
find_program(WINE_PROGRAM NAMES wine wine64 PATHS /usr/lib/wine REQUIRED)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE gcc_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(gcc_dll_dir ${gcc_dll} DIRECTORY)
set(wine_path_dirs ${QT6_INSTALL_PREFIX}/bin ${gcc_dll_dir} /usr/x86_64-w64-mingw32/lib)
set(WINE_PATH "")
foreach(dir ${wine_path_dirs})
  string(REPLACE "/" "\\" dir "Z:${dir}")
  string(APPEND WINE_PATH "${dir};")
endforeach()
set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

# What an installed shortcut starts, read the way the shell reads it
# (scripts/windows-msi-test); linked statically, so it runs anywhere.
add_executable(lnk-info ${PROJECT_SOURCE_DIR}/tests/windows/lnk_info.cpp)
target_link_libraries(lnk-info PRIVATE ole32 uuid)
target_link_options(lnk-info PRIVATE -static)
