# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later
#
# cmake -DSOURCE=<source dir> -DVERSION=<project version> -DAPP_ID=<id>
#       [-DCHANGELOG=<changelog>] -P check-versions.cmake
# The version stands in several files that packagers read; all must agree.
# The changelog's version may carry what a distribution adds to the release: an
# epoch (1:), a Debian revision (-1, -1+deb12u1, -1~bpo12+1) or a repack or
# stable-update suffix (+dfsg, +ds, +repack, +deb12u1, ~bpo12+1).
if(NOT CHANGELOG)
  set(CHANGELOG ${SOURCE}/debian/changelog)
endif()
file(STRINGS ${CHANGELOG} first LIMIT_COUNT 1)
string(REGEX MATCH "\\(([^)]+)\\)" _ "${first}")
set(upstream "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^[0-9]+:" "" upstream "${upstream}")
string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
string(REGEX REPLACE "[+~](dfsg|ds|repack|deb[0-9]+u[0-9]+|bpo[0-9.]+).*$" "" upstream "${upstream}")
set(found "debian/changelog=${upstream}")

file(READ ${SOURCE}/data/${APP_ID}.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"([^\"]+)\"" _ "${metainfo}")
list(APPEND found "metainfo=${CMAKE_MATCH_1}")

foreach(page man/messwirbel.6 man/de/messwirbel.6 man/messwirbel-arbeitsblatt.1
             man/de/messwirbel-arbeitsblatt.1
             man/messwirbel-auswertung.1 man/de/messwirbel-auswertung.1)
  file(STRINGS ${SOURCE}/data/${page} th REGEX "^\\.TH ")
  string(REGEX MATCH "\"Messwirbel ([^\"]+)\"" _ "${th}")
  list(APPEND found "${page}=${CMAKE_MATCH_1}")
endforeach()

foreach(entry ${found})
  string(REGEX REPLACE "^[^=]*=" "" version "${entry}")
  if(NOT version STREQUAL VERSION)
    message(FATAL_ERROR "project version ${VERSION}, but ${found}")
  endif()
endforeach()
