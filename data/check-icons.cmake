# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DICONS=<dir> -P check-icons.cmake: each icons/<n>/*.png is n x n.
foreach(size 48 64 128 256)
  set(png ${ICONS}/${size}/org.example.messwirbel.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "missing ${png}")
  endif()
  # The PNG signature, then the IHDR chunk: width and height, 4 bytes each.
  file(READ ${png} signature LIMIT 8 HEX)
  file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
  math(EXPR want "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${want}" 2 -1 want)
  string(LENGTH "${want}" length)
  math(EXPR pad "8 - ${length}")
  string(REPEAT "0" ${pad} zeros)
  set(want "${zeros}${want}")
  string(TOLOWER "${want}${want}" want)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT header STREQUAL want)
    message(FATAL_ERROR "${png}: not a ${size} x ${size} PNG (${signature} ${header})")
  endif()
endforeach()
