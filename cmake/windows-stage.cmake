# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# Stages the files of the list (lines "source|path in the folder") in
# ROOT/Messwirbel, strips the programs and DLLs, and packs the folder as ZIP.
# cmake -DFILES=... -DROOT=... -DZIP=... -DSTRIP=... -P windows-stage.cmake
cmake_minimum_required(VERSION 3.25)

set(stage ${ROOT}/Messwirbel)
file(REMOVE_RECURSE ${ROOT})
file(STRINGS ${FILES} entries)
foreach(entry ${entries})
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} from)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${entry}" ${after} -1 to)
  if(NOT EXISTS "${from}")
    message(FATAL_ERROR "missing for the Windows folder: ${from}")
  endif()
  get_filename_component(dir ${stage}/${to} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${from} ${stage}/${to})
  if(to MATCHES "\\.(exe|dll)$")
    execute_process(COMMAND ${STRIP} --strip-unneeded ${stage}/${to} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip Messwirbel
                WORKING_DIRECTORY ${ROOT} COMMAND_ERROR_IS_FATAL ANY)
