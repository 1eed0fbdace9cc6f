import { createStore, type StoreApi } from 'zustand/vanilla';
import type { Transcript, Unsubscribe } from '../../bridge';
import { asBlocker, type DictationBlocker } from './dictationBlocker';
import { isTranscript, type TranscriptChannel } from './transcriptChannel';

// What one window knows about its own dictation and screens. Each window has
// its own copy, made at page load and never stored: the two windows share
// finished transcripts only, through the transcript channel.

export const MAX_TRANSCRIPTS = 50;
export const MAX_RECORDING_LEVELS = 64;

export type RecordingState = 'idle' | 'recording' | 'processing' | 'transcribing' | 'error';

/**
 * A word about the last take: it ended without a transcript, or its text
 * could not be pasted and waits on the clipboard.
 */
export type TakeNotice = 'nothingHeard' | 'copiedOnly';

/** The screen the main window shows. */
export type MainView = 'shell' | 'welcome';

export interface PendingUpdate {
  version: string;
  body: string | null;
}

export interface AppFields {
  recordingState: RecordingState;
  /** Epoch milliseconds at which the current recording was requested. */
  recordingStartedAt: number | null;
  /** Oldest first, at most MAX_RECORDING_LEVELS. */
  recordingLevels: number[];
  error: string | null;
  notice: TakeNotice | null;
  /** Newest first, at most MAX_TRANSCRIPTS. */
  recentTranscripts: Transcript[];
  pendingUpdate: PendingUpdate | null;
  view: MainView;
  /** What kept the last press of either host from dictating; null once a press got through. */
  blocked: DictationBlocker | null;
}

export interface AppState extends AppFields {
  setRecordingState(state: RecordingState): void;
  setRecordingStartedAt(at: number | null): void;
  pushRecordingLevel(level: number): void;
  clearRecordingLevels(): void;
  setError(error: string | null): void;
  setNotice(notice: TakeNotice | null): void;
  /** Puts the transcript first and tells the other windows, unless it is already here. */
  addTranscript(transcript: Transcript): void;
  /** This window only. */
  removeTranscript(id: string): void;
  /** This window only. */
  clearTranscripts(): void;
  setPendingUpdate(update: PendingUpdate | null): void;
  setView(view: MainView): void;
  setBlocked(blocked: DictationBlocker | null): void;
}

export interface AppStore extends StoreApi<AppState> {
  /**
   * Takes in the transcripts the other windows announce. Safe to call more
   * than once: the page keeps one listener.
   */
  followOtherWindows(): Unsubscribe;
}

export const INITIAL_APP_FIELDS: Readonly<AppFields> = Object.freeze({
  recordingState: 'idle',
  recordingStartedAt: null,
  recordingLevels: [],
  error: null,
  notice: null,
  recentTranscripts: [],
  pendingUpdate: null,
  view: 'shell',
  blocked: null,
});

export function createAppStore(channel: TranscriptChannel): AppStore {
  // Set while a transcript from the channel is being added, so that adding it
  // does not announce it again: an event is never re-emitted.
  let applyingRemoteTranscript = false;

  const store = createStore<AppState>()((set, get) => ({
    ...INITIAL_APP_FIELDS,
    recordingLevels: [],
    recentTranscripts: [],
    setRecordingState: (recordingState) => set({ recordingState }),
    setRecordingStartedAt: (recordingStartedAt) => set({ recordingStartedAt }),
    pushRecordingLevel: (level) =>
      set({ recordingLevels: [...get().recordingLevels, level].slice(-MAX_RECORDING_LEVELS) }),
    clearRecordingLevels: () => set({ recordingLevels: [] }),
    setError: (error) => set({ error }),
    setNotice: (notice) => set({ notice }),
    addTranscript(transcript) {
      const kept = get().recentTranscripts;
      if (kept.some((t) => t.id === transcript.id)) return;
      set({ recentTranscripts: [transcript, ...kept].slice(0, MAX_TRANSCRIPTS) });
      if (!applyingRemoteTranscript) channel.announce(transcript);
    },
    removeTranscript: (id) => set({ recentTranscripts: get().recentTranscripts.filter((t) => t.id !== id) }),
    clearTranscripts: () => set({ recentTranscripts: [] }),
    setPendingUpdate: (pendingUpdate) => set({ pendingUpdate }),
    setView: (view) => set({ view }),
    setBlocked: (blocked) => set({ blocked }),
  }));

  const addRemote = (payload: unknown) => {
    if (!isTranscript(payload)) {
      console.warn('ignored a transcript event without a transcript');
      return;
    }
    applyingRemoteTranscript = true;
    try {
      store.getState().addTranscript(payload);
    } finally {
      applyingRemoteTranscript = false;
    }
  };

  let stopFollowing: Unsubscribe | null = null;
  return Object.assign(store, {
    followOtherWindows(): Unsubscribe {
      if (!stopFollowing) {
        const unlisten = channel.listen(addRemote);
        stopFollowing = () => {
          unlisten();
          stopFollowing = null;
        };
      }
      return stopFollowing;
    },
  });
}

/** Appends every input level the core reports, whether or not this window records. */
export function followRecordingLevels(
  store: StoreApi<AppState>,
  onLevel: (handler: (level: number) => void) => Unsubscribe,
): Unsubscribe {
  return onLevel((level) => {
    if (typeof level === 'number' && Number.isFinite(level)) store.getState().pushRecordingLevel(level);
  });
}

/** Shows what either window's last press said blocks dictation. */
export function followBlockedDictations(
  store: StoreApi<AppState>,
  onBlocked: (handler: (payload: unknown) => void) => Unsubscribe,
): Unsubscribe {
  return onBlocked((payload) => store.getState().setBlocked(asBlocker(payload)));
}
