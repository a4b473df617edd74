#!/usr/bin/env bash
# The Windows packages made by the mingw build, used as a user would:
# - the portable ZIP holds the program files, and its dexlane.exe starts
#   cleanly from the unpacked folder;
# - msiexec /i ... /qn installs into %LOCALAPPDATA%\Programs\Dexlane with the
#   same files, registers the ".dxln" file type for the user (read back with
#   reg query) and puts "Dexlane" in the Start menu, which starts the program;
# - opening a workspace file through the shell (start) plays it into Notepad;
# - a newer package replaces the installed one and keeps the user's files; an
#   older one is refused;
# - msiexec /x removes the program, the file type and the Start menu entry,
#   and keeps "My Macros", the run log and the settings.
#
# The test installs into its Wine prefix and changes its registry, so it
# boots a prefix of its own instead of the shared one.
unset E2E_SHARED_PREFIX
export LANG=C.UTF-8  # Wine passes command lines in the Unix charset
source "$(dirname "$0")/lib/harness.sh"
# Keeps Wine from mirroring the Start menu entry and file type into this
# machine's own desktop menus.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"
command -v msiinfo >/dev/null || fail "msiinfo is missing: run scripts/install-deps.sh"

PACKAGE_DIR="$MINGW_BUILD/packaging"
PROJECT_VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$MINGW_BUILD/CMakeCache.txt")"
MSI="$PACKAGE_DIR/Dexlane-$PROJECT_VERSION.msi"
ZIP="$PACKAGE_DIR/Dexlane-$PROJECT_VERSION-portable.zip"
[[ -f "$MSI" && -f "$ZIP" ]] || fail "the packages of version '$PROJECT_VERSION' are not in $PACKAGE_DIR"

PROGRAM_FILES=(dexlane.exe Help.htm dxln.exe)

# msi_property MSI NAME: a value of the package's Property table.
msi_property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name {print $2}'; }

windows_variable() { wine cmd /c "echo %$1%" | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }

# reg_default KEY: the key's default value; fails when the key is missing.
reg_default() {
    local output
    output="$(wine reg query "$1" /ve 2>/dev/null | tr -d '\r')" || return 1
    sed -n 's/^ *(Default) *REG_SZ *//p' <<<"$output"
}
reg_exists() { wine reg query "$1" >/dev/null 2>&1; }
# reg_default_any_script KEY: the default value in any script, through an
# exported .reg file (UTF-16), where reg query prints the ANSI code page.
reg_default_any_script() {
    local file="$E2E_WORK/exported.reg"
    rm -f "$file"
    wine reg export "$1" "$(win_path "$E2E_WORK")\\exported.reg" /y >/dev/null 2>&1 || return 1
    iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' |
        awk '/^\[/ && ++keys > 1 {exit} /^@="/ {print substr($0, 4); exit}' | sed 's/"$//; s/\\"/"/g; s/\\\\/\\/g'
}

# The registry spells a GUID {12345678-9ABC-DEF0-1122-334455667788} as
# 87654321CBA90FED1122334455667788: each of the first three groups reversed,
# then each byte of the rest with its two digits swapped.
packed_guid() {
    local hex=${1//[\{\}-]/} packed i
    packed="$(rev <<<"${hex:0:8}")$(rev <<<"${hex:8:4}")$(rev <<<"${hex:12:4}")"
    for ((i = 16; i < 32; i += 2)); do packed+="${hex:i+1:1}${hex:i:1}"; done
    echo "$packed"
}

# The versions of the installed Dexlane products, one a line, from Windows
# Installer's registration of per-user products under the upgrade code.
installed_versions() {
    local codes product number
    codes="$(wine reg query "HKCU\\Software\\Microsoft\\Installer\\UpgradeCodes\\$UPGRADE_KEY" 2>/dev/null |
        tr -d '\r' | awk '$2 == "REG_SZ" {print $1}')" || return 0
    for product in $codes; do
        number="$(wine reg query "HKCU\\Software\\Microsoft\\Installer\\Products\\$product" /v Version |
            tr -d '\r' | awk '$1 == "Version" {print $3}')"
        echo "$((number >> 24)).$(((number >> 16) & 255)).$((number & 65535))"
    done
}

install_package() { wine msiexec /i "$(win_path "$1")" /qn; }

# Ends every Windows program of the prefix (Dexlane stays in the tray after a
# playback from the command line, and only its tray menu ends it otherwise).
end_wine_programs() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

# expect_clean_start PROGRAM_NAME: the main window appears and no error
# message comes with it (a missing "My Macros" or run log would bring one).
expect_clean_start() {
    wait_for_window --caption Dexlane --visible --timeout 20000 >/dev/null ||
        fail "$1: no main window captioned \"Dexlane\""
    sleep 2
    if probe find --caption "Dexlane Error" --visible >/dev/null 2>&1; then
        fail "$1: the program started with an error message"
    fi
}

notepad_text() {
    local edit
    edit="$(probe children "$1" | awk -F'\t' '$2 == "Edit" {print $1; exit}')"
    [[ -n "$edit" ]] || fail "Notepad has no Edit child"
    probe text "$edit"
}

VERSION="$(msi_property "$MSI" ProductVersion)"
UPGRADE_KEY="$(packed_guid "$(msi_property "$MSI" UpgradeCode)")"
[[ "$VERSION" == "$PROJECT_VERSION".* || "$VERSION" == "$PROJECT_VERSION" ]] ||
    fail "the package's version $VERSION is not the project's $PROJECT_VERSION"

# --- 0. The package asks for no administrator rights: a per-user package (no
# ALLUSERS) whose summary says it needs no elevation (bit 8 of the word count,
# which msiinfo calls "Source"). Wine runs msiexec with full rights either way.
[[ -z "$(msi_property "$MSI" ALLUSERS)" ]] || fail "the package sets ALLUSERS: a per-machine install"
word_count="$(msiinfo suminfo "$MSI" | sed -n 's/^Source: \([0-9]*\).*/\1/p')"
((${word_count:-0} & 8)) || fail "the package asks for administrator rights (word count '$word_count')"

# --- 1. The portable ZIP: the program files with the folder and log the
# program expects beside itself, and a program that starts from there ---
cmake -E make_directory "$E2E_WORK/用户/portable"
(cd "$E2E_WORK/用户/portable" && cmake -E tar xf "$ZIP") || fail "the ZIP does not unpack"
PORTABLE="$E2E_WORK/用户/portable/Dexlane"
listing="$(cd "$E2E_WORK/用户/portable" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')"
[[ "$listing" == "./Dexlane ./Dexlane/Help.htm ./Dexlane/My Macros ./Dexlane/dexlane.exe ./Dexlane/dxln.exe ./Dexlane/dxlnlog.txt " ]] ||
    fail "the ZIP holds: $listing"
[[ -d "$PORTABLE/My Macros" && ! -s "$PORTABLE/dxlnlog.txt" ]] || fail "the ZIP's \"My Macros\" or run log is wrong"
for built in "$DEXLANE_EXE" "$REPO_ROOT/src/app/Help.htm" "$MINGW_BUILD/tools/dxln/dxln.exe"; do
    cmp -s "$built" "$PORTABLE/$(basename "$built")" || fail "the ZIP's $(basename "$built") is not the built one"
done
DEXLANE_PROGRAM="$PORTABLE/dexlane.exe" start_dexlane
expect_clean_start "portable"
end_wine_programs

# --- 2. Install: the files in the user's programs folder, the file type, the
# Start menu entry ---
install_package "$MSI" || fail "msiexec /i $MSI failed"
INSTALL_WIN="$(windows_variable LOCALAPPDATA)\\Programs\\Dexlane"
INSTALL_DIR="$(unix_path "$INSTALL_WIN")"
START_MENU_ENTRY="$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Dexlane.lnk"
for file in "${PROGRAM_FILES[@]}"; do
    cmp -s "$INSTALL_DIR/$file" "$PORTABLE/$file" || fail "install: $INSTALL_DIR/$file differs from the ZIP's"
done
[[ -d "$INSTALL_DIR/My Macros" && -f "$INSTALL_DIR/dxlnlog.txt" ]] || fail "install: no \"My Macros\" or run log"
[[ "$(installed_versions)" == "$VERSION" ]] || fail "install: installed versions: $(installed_versions)"

CLASSES='HKCU\Software\Classes'
check_file_type() {
    local step=$1
    [[ "$(reg_default "$CLASSES\\.dxln")" == "Dexlane.Workspace" ]] ||
        fail "$step: .dxln names '$(reg_default "$CLASSES\\.dxln")'"
    [[ "$(reg_default "$CLASSES\\Dexlane.Workspace")" == "Dexlane Workspace" ]] ||
        fail "$step: the file type is named '$(reg_default "$CLASSES\\Dexlane.Workspace")'"
    [[ "$(reg_default "$CLASSES\\Dexlane.Workspace\\DefaultIcon")" == "$INSTALL_WIN\\dexlane.exe,0" ]] ||
        fail "$step: the icon is '$(reg_default "$CLASSES\\Dexlane.Workspace\\DefaultIcon")'"
    [[ "$(reg_default "$CLASSES\\Dexlane.Workspace\\shell\\open\\command")" == "\"$INSTALL_WIN\\dexlane.exe\" \"%1\"" ]] ||
        fail "$step: the open command is '$(reg_default "$CLASSES\\Dexlane.Workspace\\shell\\open\\command")'"
}
check_file_type install
[[ -f "$(unix_path "$START_MENU_ENTRY")" ]] || fail "install: no Start menu entry $START_MENU_ENTRY"

# The Start menu entry starts the installed program, cleanly on first start.
wine start "$START_MENU_ENTRY" || fail "the Start menu entry does not start"
expect_clean_start "Start menu"
screenshot "$E2E_WORK/first-start.xwd"
end_wine_programs

# --- 3. Opening a workspace file through the shell plays it ---
# Windows shows the per-user classes of HKCU\Software\Classes in
# HKEY_CLASSES_ROOT, where the shell looks; Wine 8 keeps HKEY_CLASSES_ROOT to
# the machine's classes only, so the installed keys are copied there as they
# are, which gives Wine's shell the view that Windows' has.
for key in .dxln Dexlane.Workspace; do
    wine reg copy "$CLASSES\\$key" "HKLM\\Software\\Classes\\$key" /s /f >/dev/null ||
        fail "cannot copy $key into the machine's classes"
done
cat >"$E2E_WORK/typing.json" <<'JSON'
{"version": 3, "password": null, "lockKeys": {"capsLock": false, "numLock": false},
 "windows": [{"counter": 1, "caption": "Untitled - Notepad", "class": "Notepad", "left": 120, "top": 90,
              "height": 360, "width": 500, "created": false, "captionAdded": false}],
 "events": [{"kind": "key", "window": 1, "keyCode": 72, "keyUp": 0, "extra": 0, "delta": 200},
            {"kind": "key", "window": 1, "keyCode": 72, "keyUp": 1, "extra": 0, "delta": 0},
            {"kind": "key", "window": 1, "keyCode": 73, "keyUp": 0, "extra": 0, "delta": 150},
            {"kind": "key", "window": 1, "keyCode": 73, "keyUp": 1, "extra": 0, "delta": 0}]}
JSON
dxln build "$E2E_WORK/typing.json" "$INSTALL_DIR/My Macros/typing.dxln" || fail "dxln cannot build the workspace"
wine "$INSTALL_WIN\\dxln.exe" check "$INSTALL_WIN\\My Macros\\typing.dxln" >/dev/null ||
    fail "the installed dxln.exe does not pass the workspace file"
start_notepad
wine start "$INSTALL_WIN\\My Macros\\typing.dxln" || fail "start cannot open the workspace file"
typed=""
for _ in $(seq 300); do
    typed="$(notepad_text "$NOTEPAD_WINDOW")"
    [[ "$typed" == "hi" ]] && break
    sleep 0.1
done
[[ "$typed" == "hi" ]] || fail "start: Notepad holds '$typed' after opening the workspace file"
# The program wrote the playback's outcome into the run log beside itself.
for _ in $(seq 100); do
    run_log_lines "$INSTALL_DIR/dxlnlog.txt" | grep -q '^typing\.dxln,.*,Complete' && break
    sleep 0.1
done
run_log_lines "$INSTALL_DIR/dxlnlog.txt" | grep -q '^typing\.dxln,.*,Complete' ||
    fail "start: the run log holds '$(cat "$INSTALL_DIR/dxlnlog.txt")'"
screenshot "$E2E_WORK/played.xwd"
end_wine_programs

# The user's own files, as a later step must find them: the run log as the
# program wrote it, and settings of a look other than the first start's.
printf '[Settings]\r\nViewCategory=Aqua\r\nViewType=Advanced\r\n' >"$INSTALL_DIR/SETTINGS.INI"
cp "$INSTALL_DIR/dxlnlog.txt" "$INSTALL_DIR/SETTINGS.INI" "$INSTALL_DIR/My Macros/typing.dxln" "$E2E_WORK/"
check_user_files() {
    local file
    for file in dxlnlog.txt SETTINGS.INI "My Macros/typing.dxln"; do
        cmp -s "$INSTALL_DIR/$file" "$E2E_WORK/$(basename "$file")" || fail "$1: $file was changed or removed"
    done
}

# --- 4. A newer package replaces the installed one; an older one is refused ---
IFS=. read -r major minor patch <<<"$VERSION"
NEWER="$major.$minor.$((patch + 1))"
NEWER_MSI="$E2E_WORK/Dexlane-$NEWER.msi"
cmake -DVERSION="$NEWER" -DSTAGE_DIR="$PACKAGE_DIR/Dexlane" -DOUTPUT="$NEWER_MSI" \
    -P "$REPO_ROOT/packaging/make_msi.cmake" || fail "cannot build the package of version $NEWER"
install_package "$NEWER_MSI" || fail "msiexec /i $NEWER_MSI failed"
[[ "$(installed_versions)" == "$NEWER" ]] || fail "upgrade: installed versions: $(installed_versions | tr '\n' ' ')"
for file in "${PROGRAM_FILES[@]}"; do
    [[ -f "$INSTALL_DIR/$file" ]] || fail "upgrade: $file is missing"
done
check_file_type upgrade
check_user_files upgrade
install_package "$MSI" && fail "the older package installed over the newer one"
[[ "$(installed_versions)" == "$NEWER" ]] || fail "downgrade: installed versions: $(installed_versions | tr '\n' ' ')"

# --- 5. Uninstall: the program, its file type and its Start menu entry go;
# what the user made stays ---
wine msiexec /x "$(win_path "$NEWER_MSI")" /qn || fail "msiexec /x failed"
for file in "${PROGRAM_FILES[@]}"; do
    [[ ! -e "$INSTALL_DIR/$file" ]] || fail "uninstall: $file is still there"
done
check_user_files uninstall
for key in "$CLASSES\\.dxln" "$CLASSES\\Dexlane.Workspace" 'HKCU\Software\Dexlane'; do
    reg_exists "$key" && fail "uninstall: $key is still there"
done
[[ ! -e "$(unix_path "$START_MENU_ENTRY")" ]] || fail "uninstall: the Start menu entry is still there"
[[ -z "$(installed_versions)" ]] || fail "uninstall: still installed: $(installed_versions | tr '\n' ' ')"

# --- 6. A profile whose name the ANSI code page cannot spell: the per-user
# install lands under it, starts cleanly from there, plays a workspace file
# opened through the shell, and uninstalls. (Wine keeps a shell link's target
# in the ANSI code page, so its Start menu entry cannot reach such a folder;
# Windows keeps it in Unicode. The entry is not started here.) ---
end_wine_programs
PROFILE_LOCAL='C:\users\用户\AppData\Local'
for key in 'User Shell Folders' 'Shell Folders'; do
    wine reg add "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\$key" /v 'Local AppData' \
        /d "$PROFILE_LOCAL" /f >/dev/null || fail "cannot move the local application data"
done
wine reg add 'HKCU\Volatile Environment' /v LOCALAPPDATA /d "$PROFILE_LOCAL" /f >/dev/null ||
    fail "cannot set LOCALAPPDATA"
end_wine_programs
install_package "$MSI" || fail "profile 用户: msiexec /i $MSI failed"
INSTALL_WIN="$PROFILE_LOCAL\\Programs\\Dexlane"
INSTALL_DIR="$(unix_path "$INSTALL_WIN")"
[[ "$INSTALL_DIR" == */用户/* ]] || fail "profile 用户: the install folder is $INSTALL_DIR"
for file in "${PROGRAM_FILES[@]}"; do
    cmp -s "$INSTALL_DIR/$file" "$PORTABLE/$file" || fail "profile 用户: $INSTALL_DIR/$file differs from the ZIP's"
done
[[ "$(reg_default_any_script "$CLASSES\\Dexlane.Workspace\\shell\\open\\command")" == "\"$INSTALL_WIN\\dexlane.exe\" \"%1\"" ]] ||
    fail "profile 用户: the open command is '$(reg_default_any_script "$CLASSES\\Dexlane.Workspace\\shell\\open\\command")'"
wine start "$INSTALL_WIN\\dexlane.exe" || fail "profile 用户: dexlane.exe does not start"
expect_clean_start "profile 用户"
end_wine_programs
for key in .dxln Dexlane.Workspace; do
    wine reg copy "$CLASSES\\$key" "HKLM\\Software\\Classes\\$key" /s /f >/dev/null ||
        fail "cannot copy $key into the machine's classes"
done
dxln build "$E2E_WORK/typing.json" "$INSTALL_DIR/My Macros/中文.dxln" || fail "dxln cannot build the workspace"
start_notepad
wine start "$INSTALL_WIN\\My Macros\\中文.dxln" || fail "profile 用户: start cannot open the workspace file"
for _ in $(seq 300); do
    run_log_lines "$INSTALL_DIR/dxlnlog.txt" | grep -q '^中文\.dxln,.*,Complete' && break
    sleep 0.1
done
run_log_lines "$INSTALL_DIR/dxlnlog.txt" | grep -q '^中文\.dxln,.*,Complete' ||
    fail "profile 用户: the run log holds '$(cat "$INSTALL_DIR/dxlnlog.txt")'"
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hi" ]] || fail "profile 用户: Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
end_wine_programs
wine msiexec /x "$(win_path "$MSI")" /qn || fail "profile 用户: msiexec /x failed"
for file in "${PROGRAM_FILES[@]}"; do
    [[ ! -e "$INSTALL_DIR/$file" ]] || fail "profile 用户: uninstall left $file"
done

pass "portable ZIP, install, file type, Start menu, shell open, upgrade, downgrade refused, uninstall, a profile in CJK"
