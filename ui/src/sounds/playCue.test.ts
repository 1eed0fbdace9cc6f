import { afterEach, describe, expect, it, vi } from 'vitest';

// The module keeps one audio context for the page, so each case loads it afresh.
async function freshPlayCue() {
  vi.resetModules();
  return (await import('./playCue')).playCue;
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

/** Just enough of Web Audio to see which notes a cue schedules. */
class RecordingContext {
  static notes: number[] = [];
  state = 'suspended';
  currentTime = 0;
  destination = {};
  resume = vi.fn(() => Promise.reject(new Error('not allowed to start')));
  createOscillator() {
    const param = { setValueAtTime: (pitch: number) => RecordingContext.notes.push(pitch) };
    return { type: '', frequency: param, connect: (next: unknown) => next, start() {}, stop() {} };
  }
  createGain() {
    const param = { setValueAtTime() {}, exponentialRampToValueAtTime() {} };
    return { gain: param, connect: (next: unknown) => next };
  }
}

describe('start and stop cues', () => {
  it.each([
    ['without Web Audio', undefined],
    [
      'when the engine refuses an audio context',
      function Refusing() {
        throw new Error('no audio device');
      },
    ],
  ])('are silently skipped %s', async (_, Context) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    vi.stubGlobal('AudioContext', Context);
    const playCue = await freshPlayCue();
    expect(() => playCue('start')).not.toThrow();
  });

  it('rise for start and fall for stop, without waiting for the engine', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    vi.stubGlobal('AudioContext', RecordingContext);
    const playCue = await freshPlayCue();
    RecordingContext.notes = [];
    expect(playCue('start')).toBeUndefined();
    const [low, high] = RecordingContext.notes;
    expect(high).toBeGreaterThan(low);
    playCue('stop');
    expect(RecordingContext.notes.slice(2)).toEqual([high, low]);
  });
});
