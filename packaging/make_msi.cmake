# Builds Dexlane's Windows Installer package from dexlane.wxs with wixl, then
# sets with msibuild what wixl cannot express.
# Usage: cmake -DVERSION=3.0.0 -DSTAGE_DIR=folder -DOUTPUT=Dexlane.msi
#              [-DWIXL=wixl] [-DMSIBUILD=msibuild] -P make_msi.cmake
# STAGE_DIR holds the files to install: dexlane.exe, Help.htm, dxln.exe and
# the empty run log dxlnlog.txt.

foreach(variable VERSION STAGE_DIR OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_msi.cmake: ${variable} is not set")
  endif()
endforeach()
if(NOT VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "make_msi.cmake: VERSION '${VERSION}' is not major.minor.patch")
endif()
foreach(file dexlane.exe Help.htm dxln.exe dxlnlog.txt)
  if(NOT EXISTS "${STAGE_DIR}/${file}")
    message(FATAL_ERROR "make_msi.cmake: ${STAGE_DIR}/${file} is missing")
  endif()
endforeach()
# Never changes: it tells Windows Installer that every Dexlane package is the
# same product, so that a newer one replaces the older.
set(UPGRADE_CODE "{EE8934EA-34DE-4564-9CB2-DD8B54A3AD37}")

if(NOT DEFINED WIXL)
  set(WIXL wixl)
endif()
if(NOT DEFINED MSIBUILD)
  set(MSIBUILD msibuild)
endif()

# Written beside the target and moved over it at the end, so that a failed
# step never leaves a half-made package under the package's name.
set(partial "${OUTPUT}.partial")
file(REMOVE "${partial}")

# x64: the program is 64-bit, and Windows Installer refuses such a package on
# a 32-bit Windows with a message instead of installing a program that cannot run.
execute_process(
  COMMAND "${WIXL}" --arch x64 -D "Version=${VERSION}" -D "UpgradeCode=${UPGRADE_CODE}" -o "${partial}"
          "${CMAKE_CURRENT_LIST_DIR}/dexlane.wxs"
  WORKING_DIRECTORY "${STAGE_DIR}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${partial}")
  message(FATAL_ERROR "make_msi.cmake: wixl failed (${status})")
endif()

# wixl 0.101 drops these parts of the source, so they are set on the tables:
# - the user's seeds, the run log and "My Macros", are permanent (16: an
#   uninstall leaves them), and the run log, its own key path (0), is never
#   overwritten (128: an upgrade keeps the user's);
# - the empty %LOCALAPPDATA%\Programs folder goes with the last program in it;
# - an uninstall deletes the whole Dexlane.Workspace key ("-"), with any verbs
#   that other programs added to it;
# - a package of the same version replaces the installed one (513: migrate
#   features, maximum version inclusive): each build has a product code of its
#   own, and two builds must not end up installed side by side.
execute_process(
  COMMAND "${MSIBUILD}" "${partial}"
          -q "UPDATE Component SET Attributes = 144 WHERE Component = 'RunLog'"
          -q "UPDATE Component SET Attributes = 16 WHERE Component = 'MacroFolder'"
          -q "UPDATE RemoveFile SET DirProperty = 'UserProgramsFolder' WHERE FileKey = 'RemoveUserProgramsFolder'"
          -q "INSERT INTO Registry (Registry, Root, `Key`, Name, Component_) VALUES ('RemoveWorkspaceProgId', 1, 'Software\\Classes\\Dexlane.Workspace', '-', 'WorkspaceFileType')"
          -q "DELETE FROM Upgrade WHERE ActionProperty = 'WIX_UPGRADE_DETECTED'"
          -q "INSERT INTO Upgrade (UpgradeCode, VersionMax, Attributes, ActionProperty) VALUES ('${UPGRADE_CODE}', '${VERSION}', 513, 'WIX_UPGRADE_DETECTED')"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${partial}")
  message(FATAL_ERROR "make_msi.cmake: msibuild failed (${status})")
endif()

file(RENAME "${partial}" "${OUTPUT}")
