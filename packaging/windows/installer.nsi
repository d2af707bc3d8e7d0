; The Windows installer of Vellmoor, built by tools/build-windows.sh:
;   makensis -DVERSION=1.0.0 -DSTAGE=<the installed release> -DOUTFILE=<setup.exe> -DICON=vellmoor.ico installer.nsi
; Installs for the current user (no administrator needed) into
; %LOCALAPPDATA%\Programs\Vellmoor, adds a Start-menu entry, opens story files
; (*.vellmoor) in the game for this user, and adds an uninstaller that
; removes the program and keeps the player's saves and settings (%APPDATA%\Vellmoor)
; unless asked: the uninstaller's page offers it, and /REMOVESAVES does it silently
; (the settings and the text seen of an unzipped copy go with it: they live there too).
; Silent: setup.exe /S [/D=FOLDER], uninstall.exe /S [/REMOVESAVES].

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define APP_ID "io.github.vellmoor.Vellmoor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"
!define STORY_TYPE "${APP_ID}.Story"

Name "Vellmoor"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Vellmoor"
InstallDirRegKey HKCU "Software\${APP_ID}" "InstallDir"
BrandingText "Vellmoor ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Vellmoor"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Vellmoor ${VERSION} setup"
VIAddVersionKey "CompanyName" "The Vellmoor developers"
VIAddVersionKey "LegalCopyright" "The Vellmoor developers, MIT licence"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\vellmoor.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Play Vellmoor now"
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
; %APPDATA%\Vellmoor is shared: an unzipped copy keeps its settings and the record of
; text seen there too (its saves stay beside its data), so the page says what goes.
!define MUI_COMPONENTSPAGE_TEXT_TOP "$\"My saved games and settings$\" removes $APPDATA\Vellmoor: the installed game's saves, and the settings and the record of text seen that any unzipped copy of Vellmoor on this computer shares."
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Vellmoor"
  SetOutPath "$INSTDIR"
  File "${STAGE}\vellmoor.exe"
  File "${STAGE}\vellmoor-lint.exe"
  File "${STAGE}\vellmoor-playtest.exe"
  File "${STAGE}\vellmoor-new.exe"
  File "${STAGE}\vellmoor-publish.exe"
  File "${STAGE}\README.md"
  File "${STAGE}\LICENSE"
  File "${STAGE}\CREDITS.md"
  File /r "${STAGE}\data"
  ; The browser runtime vellmoor-publish packs a story with, when the release has it.
  File /nonfatal /r "${STAGE}\runtimes"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts the game in its own folder.
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\Vellmoor.lnk" "$INSTDIR\vellmoor.exe" "" "$INSTDIR\vellmoor.exe" 0

  WriteRegStr HKCU "Software\${APP_ID}" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vellmoor"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Vellmoor developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vellmoor.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; Story files (*.vellmoor) open in the game by a double-click, for this user.
  WriteRegStr HKCU "Software\Classes\.vellmoor" "" "${STORY_TYPE}"
  WriteRegStr HKCU "Software\Classes\.vellmoor" "Content Type" "application/x-vellmoor-story"
  WriteRegStr HKCU "Software\Classes\${STORY_TYPE}" "" "Vellmoor story"
  WriteRegStr HKCU "Software\Classes\${STORY_TYPE}\DefaultIcon" "" "$INSTDIR\vellmoor.exe,0"
  WriteRegStr HKCU "Software\Classes\${STORY_TYPE}\shell\open\command" "" '"$INSTDIR\vellmoor.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'  ; SHCNE_ASSOCCHANGED
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Only the files the installer put there are removed: a folder chosen by mistake (the
; desktop, a drive) keeps everything else.
Section "un.Vellmoor (the program)" UnProgram
  SectionIn RO
  Delete "$SMPROGRAMS\Vellmoor.lnk"
  Delete "$INSTDIR\vellmoor.exe"
  Delete "$INSTDIR\vellmoor-lint.exe"
  Delete "$INSTDIR\vellmoor-playtest.exe"
  Delete "$INSTDIR\vellmoor-new.exe"
  Delete "$INSTDIR\vellmoor-publish.exe"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\LICENSE"
  Delete "$INSTDIR\CREDITS.md"
  RMDir /r "$INSTDIR\data"
  RMDir /r "$INSTDIR\runtimes"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\${APP_ID}"
  ; The story files' type, and their extension while it still names the game's type
  ; (another program may have taken it since).
  DeleteRegKey HKCU "Software\Classes\${STORY_TYPE}"
  ReadRegStr $0 HKCU "Software\Classes\.vellmoor" ""
  ${If} $0 == "${STORY_TYPE}"
    DeleteRegKey HKCU "Software\Classes\.vellmoor"
  ${EndIf}
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section /o "un.My saved games and settings" UnSaves
  RMDir /r "$APPDATA\Vellmoor"
SectionEnd

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESAVES" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${UnSaves} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
