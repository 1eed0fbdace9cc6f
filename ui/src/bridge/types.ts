// Values the core sends back and the payloads of its events. Result keys are
// written as the core writes them, including its few snake_case ones.

export interface AudioDevice {
  id: string;
  name: string;
  isDefault: boolean;
}

export interface ConnectionTestResult {
  ok: boolean;
  error?: string;
}

export interface BalanceResult {
  supported: boolean;
  raw?: number;
  max?: number;
  unit?: string;
  error?: string;
}

export type WhisperExecutableKind = 'Native' | 'CmdShim' | 'PsShim';

/** Where the engine in use was found: the PATH, our install folder, or the one that ships with the program. */
export type WhisperEngineSource = 'path' | 'install_dir' | 'bundled';

export interface WhisperDiagnostics {
  path: string | null;
  kind: WhisperExecutableKind | null;
  install_dir: string | null;
  source: WhisperEngineSource | null;
  /** The version of the engine shipped with the program; null when there is none. */
  bundled_version: string | null;
  /** Whether `install_whisper_binary` has a release to install here. */
  installable: boolean;
}

export interface TranscriptSegment {
  /** Start, in seconds; null when the engine gave no finite number. */
  t0: number | null;
  /** End, in seconds; null when the engine gave no finite number. */
  t1: number | null;
  text: string;
}

export interface LocalTranscription {
  text: string;
  segments: TranscriptSegment[];
}

/** What `check_speech` found in a finished recording. */
export interface SpeechCheck {
  hasSpeech: boolean;
  /** The recording, or its trimmed copy. */
  sendPath: string;
}

/** Logical pixels. */
export interface PillPosition {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface UpdateInfo {
  version: string;
  current_version: string;
  body: string | null;
}

export interface TranscriptionProgress {
  line: string;
}

export interface ModelDownloadProgress {
  model: string;
  downloaded: number;
  /** 0 when the server announced no length. */
  total: number;
}

export type WhisperInstallProgress =
  | { stage: 'download'; downloaded: number; total: number }
  | { stage: 'verify' }
  | { stage: 'extract' };

export interface UpdateProgress {
  downloaded: number;
  total: number | null;
}

/** One finished dictation. */
export interface Transcript {
  id: string;
  text: string;
  /** "local" or a provider catalogue id. */
  providerId: string;
  model: string;
  durationMs: number;
  /** Epoch milliseconds. */
  timestamp: number;
  /** Set by the hotkey controller only. */
  audioPath?: string;
}

/**
 * How the program reaches other programs in this session, as chosen at
 * start; each value is a name the message tables label
 * ("paths.shortcut.command-line"). `program` is the executable a
 * compositor's key binding runs.
 */
export interface DesktopPaths {
  session: 'x11' | 'wayland' | 'other';
  compositor: 'none' | 'wlroots' | 'kde' | 'gnome' | 'other';
  shortcut: 'system-hotkeys' | 'kde-global-shortcuts' | 'shortcuts-portal' | 'command-line';
  paste: 'system-keys' | 'virtual-keyboard' | 'remote-desktop-portal' | 'clipboard-only';
  clipboard: 'toolkit' | 'data-control';
  program: string;
}
