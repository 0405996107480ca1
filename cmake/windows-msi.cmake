# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# The MSI package: the staged folder (the zip's files, from the same list)
# per machine into %ProgramFiles%\Messwirbel, a Start-menu entry that starts
# messwirbel.exe --user-settings, German, with a fixed UpgradeCode.
# cmake -DFILES=... -DSTAGE=... -DMSI=... -DVERSION=... -DICON=...
#       -DWIXL=... -DMSIBUILD=... -DMSIINFO=... -P windows-msi.cmake
cmake_minimum_required(VERSION 3.25)

# Never change these two: Windows knows the product by them.
set(upgrade_code 0B6E8C1D-3F52-4A77-9E0C-6D2B41A95F03)
set(namespace 5C1D7E0A-9B43-4F8E-A612-3E7D0B9C2F48)

# The product code follows the version: the same version is the same
# product, so installing it again changes nothing; a higher one replaces a
# lower one in place (MajorUpgrade).
string(UUID product_code NAMESPACE ${namespace} NAME "product ${VERSION}" TYPE SHA1 UPPER)

function(xml_escape out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(id_for out prefix path)
  string(MD5 hash "${path}")
  string(SUBSTRING ${hash} 0 20 hash)
  set(${out} "${prefix}${hash}" PARENT_SCOPE)
endfunction()

file(STRINGS ${FILES} entries)
set(paths "")
foreach(entry ${entries})
  string(FIND "${entry}" "|" bar)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${entry}" ${after} -1 to)
  list(APPEND paths "${to}")
endforeach()

# The components of one folder ("" is the top) and its subfolders.
set(component_ids "")
function(folder_xml out dir indent)
  set(xml "")
  set(subdirs "")
  foreach(path ${paths})
    get_filename_component(parent "${path}" DIRECTORY)
    if(parent STREQUAL dir)
      get_filename_component(name "${path}" NAME)
      id_for(cid c_ "${path}")
      id_for(fid f_ "${path}")
      string(UUID guid NAMESPACE ${namespace} NAME "file ${path}" TYPE SHA1 UPPER)
      # wixl takes only relative paths: from the folder of the .wxs.
      file(RELATIVE_PATH source ${msi_dir} ${STAGE}/${path})
      xml_escape(source "${source}")
      string(APPEND xml "${indent}<Component Id=\"${cid}\" Guid=\"${guid}\" Win64=\"yes\">\n"
             "${indent}  <File Id=\"${fid}\" Name=\"${name}\" Source=\"${source}\" KeyPath=\"yes\"/>\n")
      if(path STREQUAL "messwirbel.exe")
        string(APPEND xml
               "${indent}  <Shortcut Id=\"StartMenuShortcut\" Directory=\"ProgramMenuFolder\""
               " Name=\"Messwirbel\" Description=\"Größen umwandeln üben\""
               " Target=\"[INSTALLDIR]messwirbel.exe\" Arguments=\"--user-settings\""
               " WorkingDirectory=\"INSTALLDIR\" Icon=\"messwirbel.ico\"/>\n")
      endif()
      # The worksheets start in the teacher's Documents, where the save
      # dialog then begins.
      if(path STREQUAL "messwirbel-arbeitsblatt.exe")
        string(APPEND xml
               "${indent}  <Shortcut Id=\"WorksheetShortcut\" Directory=\"ProgramMenuFolder\""
               " Name=\"Messwirbel-Arbeitsblätter\""
               " Description=\"Arbeitsblätter mit Lösungen zum Größen-Umwandeln\""
               " Target=\"[INSTALLDIR]messwirbel-arbeitsblatt.exe\""
               " WorkingDirectory=\"PersonalFolder\" Icon=\"messwirbel.ico\"/>\n")
      endif()
      # The teacher's report program too, starting in Documents.
      if(path STREQUAL "messwirbel-auswertung.exe")
        string(APPEND xml
               "${indent}  <Shortcut Id=\"ReportShortcut\" Directory=\"ProgramMenuFolder\""
               " Name=\"Messwirbel-Auswertung\" Description=\"Übungsprotokolle auswerten\""
               " Target=\"[INSTALLDIR]messwirbel-auswertung.exe\""
               " WorkingDirectory=\"PersonalFolder\" Icon=\"messwirbel.ico\"/>\n")
      endif()
      string(APPEND xml "${indent}</Component>\n")
      list(APPEND component_ids ${cid})
    elseif(dir STREQUAL "" AND NOT parent STREQUAL "" OR parent MATCHES "^${dir}/")
      # The child folder of `dir` on the way to this file.
      if(dir STREQUAL "")
        set(rest "${parent}")
      else()
        string(LENGTH "${dir}/" skip)
        string(SUBSTRING "${parent}" ${skip} -1 rest)
      endif()
      string(REGEX REPLACE "/.*" "" child "${rest}")
      if(dir STREQUAL "")
        list(APPEND subdirs "${child}")
      else()
        list(APPEND subdirs "${dir}/${child}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES subdirs)
  foreach(sub ${subdirs})
    get_filename_component(name "${sub}" NAME)
    id_for(did d_ "${sub}")
    folder_xml(inner "${sub}" "${indent}  ")
    string(APPEND xml "${indent}<Directory Id=\"${did}\" Name=\"${name}\">\n${inner}${indent}</Directory>\n")
  endforeach()
  set(${out} "${xml}" PARENT_SCOPE)
  set(component_ids ${component_ids} PARENT_SCOPE)
endfunction()

get_filename_component(msi_dir ${MSI} DIRECTORY)
get_filename_component(msi_name ${MSI} NAME_WLE)
if(NOT "messwirbel.exe" IN_LIST paths)
  message(FATAL_ERROR "messwirbel.exe is not in ${FILES}")
endif()
folder_xml(program_files "" "            ")
set(refs "")
foreach(cid ${component_ids})
  string(APPEND refs "      <ComponentRef Id=\"${cid}\"/>\n")
endforeach()
file(RELATIVE_PATH icon ${msi_dir} ${ICON})
xml_escape(icon "${icon}")

set(wxs ${msi_dir}/${msi_name}.wxs)
file(WRITE ${wxs} "<?xml version=\"1.0\" encoding=\"utf-8\"?>
<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">
  <Product Id=\"${product_code}\" Name=\"Messwirbel\" Language=\"1031\" Codepage=\"1252\"
           Version=\"${VERSION}\" Manufacturer=\"Messwirbel-Team\" UpgradeCode=\"${upgrade_code}\">
    <Package InstallerVersion=\"500\" Compressed=\"yes\" InstallScope=\"perMachine\"
             Languages=\"1031\" SummaryCodepage=\"1252\" Manufacturer=\"Messwirbel-Team\"
             Description=\"Messwirbel ${VERSION}\"/>
    <MajorUpgrade DowngradeErrorMessage=\"Eine neuere Version von Messwirbel ist schon installiert.\"/>
    <Media Id=\"1\" Cabinet=\"messwirbel.cab\" EmbedCab=\"yes\"/>
    <Icon Id=\"messwirbel.ico\" SourceFile=\"${icon}\"/>
    <Property Id=\"ARPPRODUCTICON\" Value=\"messwirbel.ico\"/>
    <Property Id=\"ARPCOMMENTS\" Value=\"Größen umwandeln üben\"/>
    <Property Id=\"ARPNOMODIFY\" Value=\"1\"/>
    <Directory Id=\"TARGETDIR\" Name=\"SourceDir\">
      <Directory Id=\"ProgramFiles64Folder\">
        <Directory Id=\"INSTALLDIR\" Name=\"Messwirbel\">
${program_files}        </Directory>
      </Directory>
      <Directory Id=\"ProgramMenuFolder\"/>
      <Directory Id=\"PersonalFolder\"/>
    </Directory>
    <Feature Id=\"Messwirbel\" Level=\"1\" Title=\"Messwirbel\">
${refs}    </Feature>
  </Product>
</Wix>
")

# wixl notes "unimplemented" for the Icon element; the icon is stored all
# the same (windows.zip_layout compares it).
set(tmp ${MSI}.tmp)
file(REMOVE ${MSI} ${tmp})
execute_process(COMMAND ${WIXL} -a x64 -o ${tmp} ${wxs} WORKING_DIRECTORY ${msi_dir}
                COMMAND_ERROR_IS_FATAL ANY)
# wixl stores the texts in Windows-1252 but leaves the database's codepage
# and the summary's language unset (1033); both are German here.
file(WRITE ${msi_dir}/_ForceCodepage.idt "\r\n\r\n1252\t_ForceCodepage\r\n")
execute_process(COMMAND ${MSIBUILD} ${tmp} -i ${msi_dir}/_ForceCodepage.idt COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${msi_dir}/_ForceCodepage.idt)
execute_process(COMMAND ${MSIINFO} suminfo ${tmp} OUTPUT_VARIABLE info COMMAND_ERROR_IS_FATAL ANY)
if(NOT info MATCHES "Revision number \\(UUID\\): ({[-0-9A-F]+})")
  message(FATAL_ERROR "no package code in ${tmp}:\n${info}")
endif()
set(package_code ${CMAKE_MATCH_1})
execute_process(COMMAND ${MSIBUILD} ${tmp} -s "Messwirbel ${VERSION}" "Messwirbel-Team" "x64;1031"
                        ${package_code} COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${tmp} ${MSI})
