# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later
#
# cmake -DSOURCE=<source dir> -DVERSION=<project version> -DAPP_ID=<id>
#       -P check-versions.cmake
# The version stands in several files that packagers read; all must agree.
file(STRINGS ${SOURCE}/debian/changelog first LIMIT_COUNT 1)
string(REGEX MATCH "\\(([^)]+)\\)" _ "${first}")
set(found "debian/changelog=${CMAKE_MATCH_1}")

file(READ ${SOURCE}/data/${APP_ID}.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"([^\"]+)\"" _ "${metainfo}")
list(APPEND found "metainfo=${CMAKE_MATCH_1}")

foreach(page man/messwirbel.6 man/de/messwirbel.6 man/messwirbel-arbeitsblatt.1)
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
