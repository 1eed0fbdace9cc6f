import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createHomeDictation } from './homeHost';
import { NOTHING_HEARD_MS, createHotkeyDictation } from './hotkeyHost';
import { activeGroqRecord, fakePage, type FakePage } from './testing/fakeDeps';

// The speech check between the recorder and the engine, in both hosts.

type HostName = 'hotkey' | 'home';
const HOSTS: HostName[] = ['hotkey', 'home'];

function host(name: HostName, page: FakePage): () => Promise<void> {
  if (name === 'hotkey') {
    const made = createHotkeyDictation(page.deps, page.app);
    return () => made.hotkeyDown();
  }
  const made = createHomeDictation(page.deps, page.app);
  return () => made.toggle();
}

async function dictate(toggle: () => Promise<void>) {
  await toggle();
  await toggle();
}

const silentTake = (page: FakePage) =>
  page.commands.checkSpeech.mockResolvedValue({ hasSpeech: false, sendPath: '/recordings/one.wav' });

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe.each(HOSTS)('%s host', (name) => {
  it('sends nothing, keeps nothing and pastes nothing for a take without speech', async () => {
    const page = fakePage({ skipSilentRecordings: true, trimSilence: true });
    silentTake(page);
    await dictate(host(name, page));

    expect(page.calls).toEqual(['start_recording', 'stop_recording', 'check_speech']);
    expect(page.recorded).toEqual([]);
    expect(page.app.getState()).toMatchObject({ recordingState: 'idle', notice: 'nothingHeard', error: null });
  });

  it('sends the trimmed copy to either engine and keeps the recording as the transcript audio', async () => {
    for (const mode of ['local', 'cloud'] as const) {
      const page = fakePage({ skipSilentRecordings: true, trimSilence: true });
      if (mode === 'cloud') activeGroqRecord(page);
      await dictate(host(name, page));

      expect(page.commands.checkSpeech).toHaveBeenCalledWith('/recordings/one.wav', true);
      const sent =
        mode === 'local'
          ? page.commands.transcribeLocal.mock.calls[0][0].audioPath
          : page.commands.transcribeRemote.mock.calls[0][0].audioPath;
      expect(sent, mode).toBe('/trimmed/one.wav');
      expect(page.recorded).toHaveLength(1);
      if (name === 'hotkey') expect(page.recorded[0].audioPath).toBe('/recordings/one.wav');
    }
  });

  it.each([
    ['skipping off: a silent take is still sent, whole', { skipSilentRecordings: false, trimSilence: false }, false, 0],
    ['trimming off: the check runs without a copy', { skipSilentRecordings: true, trimSilence: false }, true, 1],
  ])('%s', async (_, settings, hasSpeech, checks) => {
    const page = fakePage(settings);
    page.commands.checkSpeech.mockResolvedValue({ hasSpeech, sendPath: '/recordings/one.wav' });
    await dictate(host(name, page));
    expect(page.commands.checkSpeech).toHaveBeenCalledTimes(checks);
    expect(page.commands.transcribeLocal.mock.calls[0][0].audioPath).toBe('/recordings/one.wav');
  });

  it('sends the recording whole when the check itself fails', async () => {
    const page = fakePage({ skipSilentRecordings: true, trimSilence: true });
    page.commands.checkSpeech.mockRejectedValue(new Error('worker gone'));
    await dictate(host(name, page));
    expect(page.commands.transcribeLocal.mock.calls[0][0].audioPath).toBe('/recordings/one.wav');
    expect(page.recorded).toHaveLength(1);
  });

  it('forgets the notice at the next start', async () => {
    const page = fakePage({ skipSilentRecordings: true, trimSilence: true });
    silentTake(page);
    const toggle = host(name, page);
    await dictate(toggle);
    await toggle();
    expect(page.app.getState()).toMatchObject({ recordingState: 'recording', notice: null });
  });
});

it('the pill says "Nothing heard" for a moment, then nothing', async () => {
  const page = fakePage({ skipSilentRecordings: true, trimSilence: true });
  silentTake(page);
  await dictate(host('hotkey', page));
  vi.advanceTimersByTime(NOTHING_HEARD_MS - 1);
  expect(page.app.getState().notice).toBe('nothingHeard');
  vi.advanceTimersByTime(1);
  expect(page.app.getState().notice).toBeNull();
});
