// Short start and stop cues, synthesised on the spot: two soft sine blips,
// rising for start and falling for stop. No sound files to ship, and
// nothing to wait for: scheduling takes microseconds and playCue returns
// before a note sounds. A cue that cannot play is not worth a failure.

import { reportSwallowed } from '../report';

export type CueKind = 'start' | 'stop';

interface Note {
  /** Hertz. */
  pitch: number;
  /** Seconds after the cue begins. */
  at: number;
  /** Seconds. */
  length: number;
}

const LOW = 587.33; // D5
const HIGH = 880; // A5, a fifth above: bright without being shrill

const CUES: Record<CueKind, readonly Note[]> = {
  start: [
    { pitch: LOW, at: 0, length: 0.07 },
    { pitch: HIGH, at: 0.08, length: 0.1 },
  ],
  stop: [
    { pitch: HIGH, at: 0, length: 0.07 },
    { pitch: LOW, at: 0.08, length: 0.1 },
  ],
};

/** Loud enough to notice, quiet enough not to startle. */
const PEAK_GAIN = 0.12;
const SILENT = 0.0001;
const ATTACK = 0.008;

/** One context for the page's life: the engine limits how many may exist. */
let shared: AudioContext | null = null;

export function playCue(kind: CueKind): void {
  try {
    const audio = audioContext();
    if (!audio) return;
    if (audio.state === 'suspended') audio.resume().catch(swallow);
    const begin = audio.currentTime + 0.01;
    for (const note of CUES[kind]) scheduleNote(audio, note, begin);
  } catch (failure) {
    swallow(failure);
  }
}

function audioContext(): AudioContext | null {
  if (shared) return shared;
  const Context = globalThis.AudioContext;
  if (typeof Context !== 'function') return null;
  shared = new Context();
  return shared;
}

function scheduleNote(audio: AudioContext, note: Note, begin: number): void {
  const start = begin + note.at;
  const end = start + note.length;
  const oscillator = audio.createOscillator();
  oscillator.type = 'sine';
  oscillator.frequency.setValueAtTime(note.pitch, start);
  // A quick swell and an exponential fade: no click at either end.
  const envelope = audio.createGain();
  envelope.gain.setValueAtTime(SILENT, start);
  envelope.gain.exponentialRampToValueAtTime(PEAK_GAIN, start + ATTACK);
  envelope.gain.exponentialRampToValueAtTime(SILENT, end);
  oscillator.connect(envelope).connect(audio.destination);
  oscillator.start(start);
  oscillator.stop(end + 0.02);
}

function swallow(failure: unknown): void {
  reportSwallowed('cue', failure);
}
