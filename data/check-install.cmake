# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DBUILD=<build dir> -DPREFIX=<scratch> -DBINDIR=bin -DDATADIR=share
#       -DMANDIR=share/man
#       -P check-install.cmake
# Installs the build into the scratch prefix and looks for every file a
# desktop needs.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(id org.example.messwirbel)
set(expected
    ${BINDIR}/messwirbel
    ${DATADIR}/applications/${id}.desktop
    ${DATADIR}/metainfo/${id}.metainfo.xml
    ${DATADIR}/icons/hicolor/scalable/apps/${id}.svg
    ${MANDIR}/man6/messwirbel.6
    ${MANDIR}/de/man6/messwirbel.6
    ${BINDIR}/messwirbel-arbeitsblatt
    ${DATADIR}/applications/${id}.arbeitsblatt.desktop
    ${MANDIR}/man1/messwirbel-arbeitsblatt.1
    ${BINDIR}/messwirbel-auswertung
    ${DATADIR}/applications/${id}.auswertung.desktop
    ${MANDIR}/man1/messwirbel-auswertung.1
    ${MANDIR}/de/man1/messwirbel-auswertung.1
    ${DATADIR}/doc/messwirbel/datenschutz.md)
foreach(size 48 64 128 256)
  list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
foreach(f ${expected})
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
