; Borvanta Voice for Windows: a per-user installer that needs no
; administrator rights. make-installer.sh builds it:
;   makensis -DVERSION=X.Y.Z -DSTAGE=DIR -DFILE_LIST=NSH -DOUTFILE=FILE installer.nsi
; STAGE holds the files to install; FILE_LIST is an include that deletes
; exactly those files again (the uninstaller removes nothing else).
;
; Command line of the installer:
;   /S            silent: no pages, no questions (the updater's way)
;   /relaunch     start the program once it is in place
;   /wait-pid=N   first wait for process N (the program that started the
;                 update) to end, so that no file is in use when replaced
;   /D=FOLDER     install there instead (NSIS's own option; must be last)

Unicode true
; The program is built for x86-64 only; a 64-bit installer also runs where
; no 32-bit subsystem is installed.
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
!ifdef COMPRESSOR
  SetCompressor /SOLID ${COMPRESSOR}
!else
  SetCompressor /SOLID lzma
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Borvanta Voice"
!define PUBLISHER "Quorbentide"
!define PROGRAM "borvanta-voice.exe"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\dev.quorbentide.voice"
; How long an update waits for the running program to end.
!define WAIT_LIMIT_MS 120000
; The running program holds this mutex (one instance per session); how
; long an install or uninstall waits for it after asking it to end.
!define INSTANCE_MUTEX "Local\dev.quorbentide.voice"
!define CLOSE_LIMIT_MS 30000

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; The user's own programs folder; an update goes where the last install went.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails hide
ShowUninstDetails hide

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}"

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var Relaunch
Var WaitPid

Function .onInit
  SetShellVarContext current
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/relaunch" $1
  ${IfNot} ${Errors}
    StrCpy $Relaunch 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $0 "/wait-pid=" $WaitPid
  ${If} ${Errors}
    StrCpy $WaitPid ""
  ${EndIf}
FunctionEnd

; Ends the install with exit code 2 and the message (shown unless silent).
!macro Fail message
  MessageBox MB_ICONSTOP "${message}" /SD IDOK
  SetErrorLevel 2
  Quit
!macroend

; The program being replaced must have ended: Windows keeps a running
; program's file from being overwritten. A process that is already gone
; cannot be opened and needs no wait.
Function WaitForProgram
  ${If} $WaitPid == ""
    Return
  ${EndIf}
  IntOp $0 $WaitPid + 0
  ${If} $0 <= 0
    !insertmacro Fail "Not a process id: $WaitPid"
  ${EndIf}
  ; SYNCHRONIZE: enough to wait on it.
  System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r0) p .r1'
  ${If} $1 == 0
    Return
  ${EndIf}
  System::Call 'kernel32::WaitForSingleObject(p r1, i ${WAIT_LIMIT_MS}) i .r2'
  System::Call 'kernel32::CloseHandle(p r1)'
  ${If} $2 != 0
    !insertmacro Fail "${PRODUCT} is still running; the update was not installed."
  ${EndIf}
FunctionEnd

; A program the user left running (in the notification area, say) is
; asked to end (--quit reaches the running instance) and waited for, so
; that its files can be replaced or removed. Taking the mutex is the wait:
; it is free once the program has ended.
!macro CloseRunningProgram un
Function ${un}CloseRunningProgram
  ; SYNCHRONIZE | MUTEX_MODIFY_STATE
  System::Call 'kernel32::OpenMutexW(i 0x00100001, i 0, w "${INSTANCE_MUTEX}") p .r0'
  ${If} $0 == 0
    Return
  ${EndIf}
  ${If} ${FileExists} "$INSTDIR\${PROGRAM}"
    ExecWait '"$INSTDIR\${PROGRAM}" --quit'
  ${EndIf}
  System::Call 'kernel32::WaitForSingleObject(p r0, i ${CLOSE_LIMIT_MS}) i .r1'
  ; WAIT_OBJECT_0 or WAIT_ABANDONED: it is ours now, and given back.
  ${If} $1 == 0
  ${OrIf} $1 == 128
    System::Call 'kernel32::ReleaseMutex(p r0)'
  ${EndIf}
  System::Call 'kernel32::CloseHandle(p r0)'
  ${If} $1 != 0
  ${AndIf} $1 != 128
    !insertmacro Fail "${PRODUCT} is still running. Close it and try again."
  ${EndIf}
FunctionEnd
!macroend
!insertmacro CloseRunningProgram ""
!insertmacro CloseRunningProgram "un."

; The updater leaves each downloaded installer in a folder of its own in
; the temporary folder, which that installer cannot remove while it runs:
; the next one removes the earlier ones.
Function RemoveEarlierDownloads
  FindFirst $0 $1 "$TEMP\borvanta-voice-update-*"
  ${DoWhile} $1 != ""
    ${If} "$TEMP\$1" != "$EXEDIR"
      RMDir /r "$TEMP\$1"
    ${EndIf}
    FindNext $0 $1
  ${Loop}
  FindClose $0
FunctionEnd

Section "${PRODUCT}"
  Call WaitForProgram
  Call CloseRunningProgram
  Call RemoveEarlierDownloads
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

  ; The entry in the user's list of installed programs.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; After the files are in place, and before the installer ends: the
; program that started the update has ended by now.
Function .onInstSuccess
  ${If} $Relaunch == 1
    Exec '"$INSTDIR\${PROGRAM}"'
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

; The program's own files only. The user's data stays: the data folder
; ($LOCALAPPDATA\borvanta-voice: the dictionary, providers and snippets,
; the installed whisper.cpp and the models), the recordings
; ($APPDATA\dev.quorbentide.voice) and the saved API keys.
Section "Uninstall"
  Call un.CloseRunningProgram
  !include "${FILE_LIST}"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Left in place when the user keeps files of their own there.
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
